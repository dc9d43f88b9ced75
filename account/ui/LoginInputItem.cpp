#include "account/ui/LoginInputItem.h"

#include <algorithm>

#include "account/ui/LoginObjectMap.h"
#include "account/ui/LoginUIManager.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GButton.h"
#include "engine/fui/TextKeys.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIConfig.h"

namespace UserLogin {

using engine::fui::GComponent;
using engine::fui::GObject;
using engine::fui::GTextInput;

namespace {
// Empty text is blank too, since all_of holds for an empty range; tabs and other white space are
// not.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}
}  // namespace

// The item owns this holder of its own address; when the item dies, the weak pointers kept by
// Guard expire and the handlers do nothing.
LoginInputItem::LoginInputItem() : self_(std::make_shared<LoginInputItem*>(this)) {}

LoginInputItem::~LoginInputItem() = default;

// Leaves either both pointers set or both null, so later code may test just one of them.
void LoginInputItem::Bind(GComponent*& com, GTextInput*& input, const char* name) {
    LoginObjectMap map(_container);
    GObject* object = map.Get(name);
    com = object ? object->asCom() : nullptr;
    GObject* field = map.Get(name, "input");
    input = field ? field->asTextInput() : nullptr;
    // A field needs both parts; half of one is content that lost a child.
    if (!com || !input) com = nullptr, input = nullptr;
}

void LoginInputItem::Init(GComponent* container) {
    _container = container;
    // This is a static of UIConfig, so it reaches beyond this item's fields, and it is set even
    // without a container.
    engine::fui::UIConfig::inputHighlightColor = engine::Color::FromHex("#0099FF").value();
    _redTextColor = engine::Color::FromHex("#FF1C30").value();
    _normalTextColor = engine::Color::FromHex("#4C4F53").value();
    if (!container) return;

    Bind(_firstNameInputCom, _firstNameInput, "firstNameInput");
    Bind(_lastNameInputCom, _lastNameInput, "lastNameInput");
    Bind(_emailInputCom, _emailInput, "emailInput");
    Bind(_pwdInputCom, _pwdInput, "pwdInput");
    Bind(_pwdConfirmInputCom, _pwdConfirmInput, "pwdConfirmInput");
    Bind(_secureCodeInputCom, _secureCodeInput, "secureCodeInput");
    LoginObjectMap map(container);
    _nameErrorTips = map.Get("nameErrorTips");
    _emailErrorTips = map.Get("emailErrorTips");
    _pwdErrorTips = map.Get("pwdErrorTips");
    _pwdConfirmErrorTips = map.Get("pwdConfirmErrorTips");
    _secureCodeErrorTips = map.Get("secureCodeErrorTips");
    _zipCodeErrorTips = map.Get("zipCodeErrorTips");
    _zipCodeText = map.Get("zipCodeText");
    map.GetObj(_agreeBtn, "agreeBtn");

    for (GObject* label : {_nameErrorTips, _emailErrorTips, _pwdErrorTips, _pwdConfirmErrorTips,
                           _secureCodeErrorTips, _zipCodeErrorTips})
        if (label) label->SetVisible(false);
    ApplyAgree();
    for (GComponent* com : {_firstNameInputCom, _lastNameInputCom, _emailInputCom, _pwdInputCom,
                            _pwdConfirmInputCom, _secureCodeInputCom})
        if (com) SetState(com, true);
    RefreshInputChangeState();

    Attach(_firstNameInputCom, _firstNameInput, [this] { return LoginUIManager::VerifyName(firstName()); });
    Attach(_lastNameInputCom, _lastNameInput, [this] { return LoginUIManager::VerifyName(lastName()); });
    Attach(_emailInputCom, _emailInput, [this] { return EmailRule(); });
    Attach(_pwdInputCom, _pwdInput, [this] { return LoginUIManager::VerifyPassword(password()); });
    Attach(_pwdConfirmInputCom, _pwdConfirmInput,
           [this] { return LoginUIManager::IsSamePassword(password(), pwdConfirm()); });
    Attach(_secureCodeInputCom, _secureCodeInput,
           [this] { return LoginUIManager::VerifySecureCode(secureCode()); });

    for (GComponent* com : {_pwdInputCom, _pwdConfirmInputCom}) {
        if (!com) continue;
        GTextInput* input = com == _pwdInputCom ? _pwdInput : _pwdConfirmInput;
        if (GObject* view = com->GetChild("viewBtn")) {
            // Each button turns its own field only; SetDisplayAsPassword turns both.
            view->onClick.Add(
                Guard([com, input](LoginInputItem&) { ShowMasked(com, input, !input->displayAsPassword); }));
        }
    }
    if (_agreeBtn)
        _agreeBtn->onClick.Add(Guard([](LoginInputItem& self) {
            self._isAgree = !self._isAgree;
            self.ApplyAgree();
        }));
}

void LoginInputItem::Attach(GComponent* com, GTextInput* input, std::function<bool()> rule) {
    if (!com || !input) return;
    // The rule reads the item's fields; it runs only through Guard, so `this` is alive when it does.
    input->onFocusIn.Add(Guard([com](LoginInputItem& self) {
        SetState(com, true);
        self.ForgetRefusal(com);
        self.RefreshErrorTips();
    }));
    input->onChanged.Add(Guard([input](LoginInputItem& self) { self.OnChange(input); }));
    input->onFocusOut.Add(
        Guard([com, input, rule](LoginInputItem& self) { self.OnCommit(com, input, rule); }));
    input->onSubmit.Add(Guard([com, input, rule](LoginInputItem& self) {
        self.OnCommit(com, input, rule);
        self.OnEnter(input);
    }));
    rules_.emplace_back(input, std::move(rule));
}

void LoginInputItem::OnChange(GTextInput* input) {
    input->SetColor(_normalTextColor);
    // Blank text is dimmed: "" and "  " give 0.4, "a " gives 1.
    input->SetAlpha(IsBlank(input->text()) ? 0.4f : 1.0f);
}

void LoginInputItem::OnCommit(GComponent* com, GTextInput* input, const std::function<bool()>& rule) {
    if (IsBlank(input->text()) && !input->text().empty()) input->SetText("");
    OnChange(input);
    SetState(com, rule());
    ForgetRefusal(com);
    RefreshErrorTips();
}

// Moves on by screen position: with the e-mail at y 200 and the password at y 260, Enter in the
// e-mail focuses the password, and Enter in the password runs the submit action, if one is set.
void LoginInputItem::OnEnter(GTextInput* input) {
    std::vector<GTextInput*> fields = Fields();
    auto it = std::find(fields.begin(), fields.end(), input);
    if (it != fields.end() && std::next(it) != fields.end()) {
        (*std::next(it))->RequestFocus();
        return;
    }
    input->ReleaseFocus();
    if (submit_) submit_();
}

std::vector<GTextInput*> LoginInputItem::Fields() const {
    std::vector<GTextInput*> fields;
    for (GTextInput* input :
         {_firstNameInput, _lastNameInput, _emailInput, _secureCodeInput, _pwdInput, _pwdConfirmInput})
        if (input) fields.push_back(input);
    // Sorted anew at each call from the current layout. The sort is stable, so fields at the same
    // height keep the order above: a first name at y 100 comes before a last name at y 100.
    std::stable_sort(fields.begin(), fields.end(),
                     [](GTextInput* a, GTextInput* b) { return a->GlobalRect().y < b->GlobalRect().y; });
    return fields;
}

void LoginInputItem::ShowMasked(GComponent* com, GTextInput* input, bool masked) {
    input->displayAsPassword = masked;
    if (auto* view = dynamic_cast<engine::fui::GButton*>(com->GetChild("viewBtn"))) {
        // The label names what a click will do: a masked field offers account.show, and the button
        // is selected while the text is readable.
        engine::fui::TextKeys::Bind(*view, masked ? "account.show" : "account.hide");
        view->SetSelected(!masked);
    }
}

void LoginInputItem::SetDisplayAsPassword(bool masked) {
    if (_pwdInput) ShowMasked(_pwdInputCom, _pwdInput, masked);
    if (_pwdConfirmInput) ShowMasked(_pwdConfirmInputCom, _pwdConfirmInput, masked);
}

// Besides giving the verdict this picks the label's wording, so even GetInputFormatErrorTag may
// change the text of the e-mail label, though not its visibility. Spaces are refused outright only
// with isRegister set.
bool LoginInputItem::EmailRule() {
    std::string message;
    bool ok = LoginUIManager::VerifyEmail(email(), isRegister, message);
    if (_emailErrorTips)
        engine::fui::TextKeys::Bind(*_emailErrorTips, message == LoginUIManager::EmailSpacesMessage
                                                          ? "account.email_no_spaces"
                                                          : "account.email_invalid");
    return ok;
}

void LoginInputItem::ApplyAgree() {
    if (!_agreeBtn) return;
    if (engine::fui::Controller* c = _agreeBtn->GetController("switch"))
        c->SetSelectedPage(_isAgree ? "on" : "off");
    if (engine::fui::Controller* c = _container->GetController("agree"))
        c->SetSelectedPage(_isAgree ? "yes" : "no");
}

// Without a "state" controller nothing is stored: IsStateNo then stays false for this field and it
// cannot bring up its error label.
void LoginInputItem::SetState(GComponent* com, bool ok) {
    if (engine::fui::Controller* state = com ? com->GetController("state") : nullptr)
        state->SetSelectedPage(ok ? "ok" : "no");
}

bool LoginInputItem::IsStateNo(GComponent* com) {
    return LoginUIManager::IsControllerPage(com, "state", "no");
}

// The flags are or-ed: e-mail "a@b" with password "12345" gives Email | Pwd. Most rules run on the
// empty text of an absent field too, and mark discards that verdict.
InputFormatErrorTag LoginInputItem::GetInputFormatErrorTag() {
    auto tags = InputFormatErrorTag::None;
    auto mark = [&tags](bool present, bool ok, InputFormatErrorTag tag) {
        if (present && !ok) tags = tags | tag;
    };
    mark(_firstNameInput, LoginUIManager::VerifyName(firstName()), InputFormatErrorTag::FirstName);
    mark(_lastNameInput, LoginUIManager::VerifyName(lastName()), InputFormatErrorTag::LastName);
    // Tested before the call, as EmailRule would otherwise reword the label for a field that is
    // not there.
    mark(_emailInput, _emailInput && EmailRule(), InputFormatErrorTag::Email);
    mark(_pwdInput, LoginUIManager::VerifyPassword(password()), InputFormatErrorTag::Pwd);
    mark(_pwdInput && _pwdConfirmInput, LoginUIManager::IsSamePassword(password(), pwdConfirm()),
         InputFormatErrorTag::PwdConfirm);
    mark(_agreeBtn, _isAgree, InputFormatErrorTag::Agree);
    mark(_secureCodeInput, LoginUIManager::VerifySecureCode(secureCode()), InputFormatErrorTag::SecureCode);
    return tags;
}

void LoginInputItem::UpdateTagErrorState(InputFormatErrorTag tags) {
    const std::pair<GComponent*, InputFormatErrorTag> fields[] = {
        {_firstNameInputCom, InputFormatErrorTag::FirstName},
        {_lastNameInputCom, InputFormatErrorTag::LastName},
        {_emailInputCom, InputFormatErrorTag::Email},
        {_pwdInputCom, InputFormatErrorTag::Pwd},
        {_pwdConfirmInputCom, InputFormatErrorTag::PwdConfirm},
        {_secureCodeInputCom, InputFormatErrorTag::SecureCode}};
    // Fields are only turned to "no" here; the way back to "ok" is focus or a passing commit.
    for (const auto& [com, tag] : fields)
        if (com && HasTag(tags, tag)) SetState(com, false);
    if (_agreeBtn && HasTag(tags, InputFormatErrorTag::Agree)) {
        if (engine::fui::Transition* shake = _agreeBtn->GetTransition("shake")) {
            shake->Stop(true, false);
            shake->Play();
        }
    }
    RefreshErrorTips();
}

InputFormatErrorTag LoginInputItem::TagOf(const GComponent* com) const {
    if (!com) return InputFormatErrorTag::None;
    if (com == _firstNameInputCom) return InputFormatErrorTag::FirstName;
    if (com == _lastNameInputCom) return InputFormatErrorTag::LastName;
    if (com == _emailInputCom) return InputFormatErrorTag::Email;
    if (com == _pwdInputCom) return InputFormatErrorTag::Pwd;
    if (com == _pwdConfirmInputCom) return InputFormatErrorTag::PwdConfirm;
    if (com == _secureCodeInputCom) return InputFormatErrorTag::SecureCode;
    return InputFormatErrorTag::None;
}

GObject* LoginInputItem::ErrorLabelOf(const GComponent* com) const {
    if (!com) return nullptr;
    if (com == _firstNameInputCom || com == _lastNameInputCom) return _nameErrorTips;
    if (com == _emailInputCom) return _emailErrorTips;
    if (com == _pwdInputCom) return _pwdErrorTips;
    if (com == _pwdConfirmInputCom) return _pwdConfirmErrorTips;
    if (com == _secureCodeInputCom) return _secureCodeErrorTips;
    return nullptr;
}

void LoginInputItem::MarkRefused(InputFormatErrorTag tags, const std::string& answer) {
    GComponent* last = nullptr;
    for (GComponent* com : {_firstNameInputCom, _lastNameInputCom, _emailInputCom, _pwdInputCom,
                            _pwdConfirmInputCom, _secureCodeInputCom}) {
        if (!com || !HasTag(tags, TagOf(com))) continue;
        SetState(com, false);
        refused_ = refused_ | TagOf(com);
        last = com;
    }
    GObject* label = ErrorLabelOf(last);
    if (label && !answer.empty()) {
        if (answerLabel_ != label) answerLabelKey_ = engine::fui::TextKeys::KeyOf(*label);
        answerLabel_ = label;
        label->SetText(answer);
    }
    RefreshErrorTips();
}

void LoginInputItem::ForgetRefusal(GComponent* com) {
    const InputFormatErrorTag tag = TagOf(com);
    if (!HasTag(refused_, tag)) return;
    refused_ =
        static_cast<InputFormatErrorTag>(static_cast<uint32_t>(refused_) & ~static_cast<uint32_t>(tag));
    if (answerLabel_ && answerLabel_ == ErrorLabelOf(com)) {
        // The label says what the field's format rule says again.
        if (!answerLabelKey_.empty()) engine::fui::TextKeys::Bind(*answerLabel_, answerLabelKey_);
        answerLabel_ = nullptr;
    }
}

InputFormatErrorTag LoginInputItem::CheckInputTextFormat() {
    InputFormatErrorTag tags = GetInputFormatErrorTag();
    UpdateTagErrorState(tags);
    return tags;
}

void LoginInputItem::RefreshInputChangeState() {
    for (GTextInput* input :
         {_firstNameInput, _lastNameInput, _emailInput, _pwdInput, _pwdConfirmInput, _secureCodeInput})
        if (input) OnChange(input);
}

// Treats each field as if it had just been left, so untouched empty fields can turn wrong: an
// empty name fails VerifyName. The password is committed before its confirmation, whose rule
// compares with it.
void LoginInputItem::RefreshInputCommitState() {
    const std::pair<GComponent*, GTextInput*> fields[] = {
        {_firstNameInputCom, _firstNameInput},   {_lastNameInputCom, _lastNameInput},
        {_emailInputCom, _emailInput},           {_pwdInputCom, _pwdInput},
        {_pwdConfirmInputCom, _pwdConfirmInput}, {_secureCodeInputCom, _secureCodeInput}};
    for (const auto& [com, input] : fields) {
        if (!input) continue;
        for (const auto& [ruled, rule] : rules_)
            if (ruled == input) OnCommit(com, input, rule);
    }
}

void LoginInputItem::RefreshErrorTips() {
    // A field marked only because the service refused it shows no format message; its label shows only
    // when it carries the service's answer.
    auto shows = [this](GComponent* com) {
        if (!IsStateNo(com)) return false;
        return !HasTag(refused_, TagOf(com)) || (answerLabel_ && answerLabel_ == ErrorLabelOf(com));
    };
    if (_nameErrorTips) _nameErrorTips->SetVisible(shows(_firstNameInputCom) || shows(_lastNameInputCom));
    if (_emailErrorTips) _emailErrorTips->SetVisible(shows(_emailInputCom));
    if (_pwdErrorTips) _pwdErrorTips->SetVisible(shows(_pwdInputCom));
    if (_pwdConfirmErrorTips) _pwdConfirmErrorTips->SetVisible(shows(_pwdConfirmInputCom));
    if (_secureCodeErrorTips) _secureCodeErrorTips->SetVisible(shows(_secureCodeInputCom));
}

}  // namespace UserLogin
