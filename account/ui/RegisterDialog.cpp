#include "account/ui/RegisterDialog.h"

#include <algorithm>

#include "account/pay/WebPayManager.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/RegisterEmailConfirmDialog.h"
#include "account/ui/ServiceAnswer.h"
#include "account/ui/ToProtocol.h"
#include "engine/core/Random.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextField.h"
#include "engine/fui/TextKeys.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/Util.h"

namespace UserLogin {

using engine::fui::GObject;

void RegisterDialog::OnInit() {
    input_.isRegister = true;
    SetContentWith("UserLogin", "注册界面", FixMode::Full);
}

void RegisterDialog::OnEnter() {
    onSuccess_ = Arg<SuccessCallback>(0, nullptr);
    const bool fromGame = Arg<bool>(1, false);
    AddButtonClick(
        "closeBtn", [this] { Close(); }, 0.5f);
    AddButtonClick(
        "signUpBtn", [this] { SignUp(); }, 0.0f);
    AddButtonClick(
        "loginBtn",
        [this] {
            Close();
            LoginUIManager::OpenDialog<LoginDialog>();
        },
        0.5f);
    if (GObject* login = contentPane()->GetChild("loginBtn")) {
        if (GObject* label = login->asCom() ? login->asCom()->GetChild("n41") : nullptr)
            engine::fui::TextKeys::Bind(*label, "account.have_account");
        if (login->asCom()) CentreLoginLink(*login->asCom());
        login->SetVisible(!fromGame);
    }
    if (GObject* test = contentPane()->GetChild("testBtn")) {
        test->SetVisible(sdk::Util::IsLog);
        AddButtonClick(
            "testBtn", [this] { FillTestAccount(); }, 0.0f);
    }
    input_.Init(contentPane());
    input_.SetDisplayAsPassword(false);
    input_.SetSubmitAction([this] { SignUp(); });
    if (GObject* text = contentPane()->GetChild("privateText"); text && text->asRichTextField()) {
        engine::fui::GRichTextField* rich = text->asRichTextField();
        std::string app = sdk::Sdk::GetAppName();
        rich->SetVar("name", app.empty() ? "Volkaran" : app)->FlushVars();
        rich->onClickLink.Add([](engine::fui::EventContext& e) {
            const auto* link = std::any_cast<std::string>(&e.data);
            if (!link) return;
            if (*link == "l1")
                ToProtocol::ToTermsUse();
            else if (*link == "l2")
                ToProtocol::ToPrivacyCenter();
            else if (*link == "l3")
                WebPayManager::Jump2Refund();
        });
    }
}

// Moves both fields so that the visible texts, not the field boxes, sit in the middle. Example:
// link width 400, question at x 20 with width 200, title at x 230, measured texts 160 and 80. The
// gap is 230 - 220 = 10 and start is (400 - 160 - 10 - 80) / 2 = 75. The question moves to 75 +
// 160 - 200 = 35, so its text spans 75 to 235; the title moves to 245 and its text ends at 325,
// leaving 75 on both sides.
void RegisterDialog::CentreLoginLink(engine::fui::GComponent& link) {
    engine::fui::GTextField* question = link.GetChild("n41") ? link.GetChild("n41")->asTextField() : nullptr;
    engine::fui::GTextField* title = link.GetChild("title") ? link.GetChild("title")->asTextField() : nullptr;
    if (!question || !title) return;
    auto width = [](engine::fui::GTextField& field) {
        engine::TextStyle style;
        style.fontSize = field.textFormat.size;
        style.bold = field.textFormat.bold;
        // Capped at the field's width, so a text measured wider than its box counts as the box.
        return std::min(engine::DrawList::MeasureText(field.displayedText(), style).x, field.width());
    };
    // The question ends at the right edge of its field and the link starts at the left edge of its own.
    const float gap = title->x() - (question->x() + question->width());
    const float questionWidth = width(*question), titleWidth = width(*title);
    const float start = (link.width() - questionWidth - gap - titleWidth) * 0.5f;
    question->SetX(start + questionWidth - question->width());
    title->SetX(start + questionWidth + gap);
}

void RegisterDialog::OnExit() {
    open_.SetClosed();
}

void RegisterDialog::FillTestAccount() {
    // Checked again because the click handler is attached whether or not the button is visible.
    if (!sdk::Util::IsLog) return;
    auto letters = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            // 0 to 25 give 'a' to 'z', and 26 to 51 give 'A' to 'Z'.
            int k = engine::Random::Range(0, 52);
            text += static_cast<char>(k < 26 ? 'a' + k : 'A' + k - 26);
        }
        return text;
    };
    input_.SetEmail(letters(10) + "@" + letters(5) + ".com");
    input_.SetPassword(TestPassword);
    input_.SetPwdConfirm(TestPassword);
    input_.RefreshInputCommitState();
}

void RegisterDialog::SignUp() {
    if (input_.CheckInputTextFormat() != InputFormatErrorTag::None) return;
    if (!LoginUIManager::NetworkOrNotice()) return;
    const std::string email = input_.email(), password = input_.password();
    auto open = open_.Watch();
    std::function<void(bool)> confirmed = [this, open, email, password](bool ok) {
        if (!ok || !*open) return;
        LoginNetSendRegister data;
        data.email = email;
        data.password = password;
        // The answer may come after the player closed this dialog: what it needs is taken along.
        LoginNetManager::Instance().SendRegisterAccount(
            data, [this, open, email, password,
                   onSuccess = onSuccess_](const LoginNetResponseData<Json>& response) {
                if (response.isSuccess()) {
                    if (*open) {
                        onSuccess_ = nullptr;
                        Close();
                    }
                    RegistrationSucceeded(email, password, onSuccess);
                } else if (!response.message.empty()) {
                    LoginUIManager::ShowBigTips(
                        engine::Localization::Format("account.tip_register_error",
                                                     {ServiceAnswer::Text(response.code, response.message)}));
                } else {
                    LoginUIManager::OpenDialog<NoNetWorkDialog>();
                }
            });
    };
    LoginUIManager::OpenDialog<RegisterEmailConfirmDialog>(email, confirmed);
}

void RegisterDialog::RegistrationSucceeded(const std::string& email, const std::string& password,
                                           const SuccessCallback& onSuccess) {
    // The order matters: LoginWithRemembered reads the pair written here. onSuccess reports the
    // registration alone; the outcome of the login is not looked at.
    LoginUIManager::Remember(email, password);
    LoginUIManager::SetLastVistorUserId("");
    LoginUIManager::Save();
    LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_register_ok"));
    LoginUIManager::LoginWithRemembered();
    if (onSuccess) onSuccess({{"email", email}});
}

}  // namespace UserLogin
