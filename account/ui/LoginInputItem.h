#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/InputFormatErrorTag.h"
#include "engine/core/Color.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GTextInput.h"

namespace UserLogin {

// The input fields of one account dialog, bound by child name, with their rules and error labels. Every field
// is optional: a dialog holds only the children it needs, and every rule and handler skips absent ones.
class LoginInputItem {
  public:
    LoginInputItem();
    ~LoginInputItem();
    LoginInputItem(const LoginInputItem&) = delete;
    LoginInputItem& operator=(const LoginInputItem&) = delete;

    void Init(engine::fui::GComponent* container);

    std::string email() const { return Text(_emailInput); }
    void SetEmail(const std::string& text) { SetText(_emailInput, text); }
    std::string password() const { return Text(_pwdInput); }
    void SetPassword(const std::string& text) { SetText(_pwdInput, text); }
    std::string pwdConfirm() const { return Text(_pwdConfirmInput); }
    void SetPwdConfirm(const std::string& text) { SetText(_pwdConfirmInput, text); }
    std::string firstName() const { return Text(_firstNameInput); }
    void SetFirstName(const std::string& text) { SetText(_firstNameInput, text); }
    std::string lastName() const { return Text(_lastNameInput); }
    void SetLastName(const std::string& text) { SetText(_lastNameInput, text); }
    std::string secureCode() const { return Text(_secureCodeInput); }
    void SetSecureCode(const std::string& text) { SetText(_secureCodeInput, text); }
    bool displayAsPassword() const { return _pwdInput && _pwdInput->displayAsPassword; }
    // Masks or shows both password fields (the confirmation follows the password).
    void SetDisplayAsPassword(bool masked);
    bool isAgree() const { return _isAgree; }

    // The fields that fail their rule now; nothing is shown.
    InputFormatErrorTag GetInputFormatErrorTag();
    // Marks the fields of `tags` wrong (others are left as they are) and shakes the agree switch for Agree.
    void UpdateTagErrorState(InputFormatErrorTag tags);
    void ShowTagErrorState(InputFormatErrorTag tags) { UpdateTagErrorState(tags); }
    // Marks the fields of `tags` wrong because the service refused them (a wrong e-mail or password). A
    // field whose format is fine shows no format message; the service's `answer` shows under the last
    // marked field instead, until that field is edited again.
    void MarkRefused(InputFormatErrorTag tags, const std::string& answer);
    // Computes, shows and answers the failing fields (None: the input is valid).
    InputFormatErrorTag CheckInputTextFormat();
    void RefreshInputChangeState();
    void RefreshInputCommitState();
    void RefreshErrorTips();

    // Enter in the last field of the focus order runs this (the dialog's main button); Enter in another
    // field moves on to the next one.
    void SetSubmitAction(std::function<void()> action) { submit_ = std::move(action); }
    // The fields in focus order (top to bottom as the dialog shows them).
    std::vector<engine::fui::GTextInput*> Fields() const;

    bool isRegister = false;

  private:
    static std::string Text(const engine::fui::GTextInput* input) {
        return input ? input->text() : std::string();
    }
    static void SetText(engine::fui::GTextInput* input, const std::string& text) {
        if (input) input->SetText(text);
    }
    static void SetState(engine::fui::GComponent* com, bool ok);
    // The field's own state again (focus, commit): its refusal and the answer under it go.
    void ForgetRefusal(engine::fui::GComponent* com);
    InputFormatErrorTag TagOf(const engine::fui::GComponent* com) const;
    engine::fui::GObject* ErrorLabelOf(const engine::fui::GComponent* com) const;
    static bool IsStateNo(engine::fui::GComponent* com);
    void Bind(engine::fui::GComponent*& com, engine::fui::GTextInput*& input, const char* name);
    void Attach(engine::fui::GComponent* com, engine::fui::GTextInput* input, std::function<bool()> rule);
    void OnChange(engine::fui::GTextInput* input);
    void OnCommit(engine::fui::GComponent* com, engine::fui::GTextInput* input,
                  const std::function<bool()>& rule);
    void OnEnter(engine::fui::GTextInput* input);
    void ApplyAgree();
    static void ShowMasked(engine::fui::GComponent* com, engine::fui::GTextInput* input, bool masked);
    bool EmailRule();
    // Handlers reach the item only while it lives (the UI objects may outlast it).
    template <class F>
    engine::fui::EventListener::SimpleCallback Guard(F f) {
        std::weak_ptr<LoginInputItem*> weak = self_;
        return [weak, f] {
            if (auto self = weak.lock()) f(**self);
        };
    }

    engine::fui::GComponent* _container = nullptr;
    engine::fui::GComponent* _firstNameInputCom = nullptr;
    engine::fui::GTextInput* _firstNameInput = nullptr;
    engine::fui::GComponent* _lastNameInputCom = nullptr;
    engine::fui::GTextInput* _lastNameInput = nullptr;
    engine::fui::GComponent* _emailInputCom = nullptr;
    engine::fui::GTextInput* _emailInput = nullptr;
    engine::fui::GComponent* _pwdInputCom = nullptr;
    engine::fui::GTextInput* _pwdInput = nullptr;
    engine::fui::GComponent* _pwdConfirmInputCom = nullptr;
    engine::fui::GTextInput* _pwdConfirmInput = nullptr;
    engine::fui::GComponent* _secureCodeInputCom = nullptr;
    engine::fui::GTextInput* _secureCodeInput = nullptr;
    engine::fui::GObject* _nameErrorTips = nullptr;
    engine::fui::GObject* _emailErrorTips = nullptr;
    engine::fui::GObject* _pwdErrorTips = nullptr;
    engine::fui::GObject* _pwdConfirmErrorTips = nullptr;
    engine::fui::GObject* _secureCodeErrorTips = nullptr;
    engine::fui::GObject* _zipCodeErrorTips = nullptr;
    engine::fui::GObject* _zipCodeText = nullptr;
    engine::fui::GComponent* _agreeBtn = nullptr;
    bool _isAgree = true;
    engine::Color _normalTextColor = engine::Color::black();
    engine::Color _redTextColor{1, 0, 0, 1};

    // Fields the service refused, and the label that shows its answer (with the key it showed before).
    InputFormatErrorTag refused_ = InputFormatErrorTag::None;
    engine::fui::GObject* answerLabel_ = nullptr;
    std::string answerLabelKey_;

    std::function<void()> submit_;
    std::vector<std::pair<engine::fui::GTextInput*, std::function<bool()>>> rules_;
    std::shared_ptr<LoginInputItem*> self_;
};

}  // namespace UserLogin
