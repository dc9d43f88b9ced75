#pragma once
#include "account/ui/DialogOpenFlag.h"
#include "account/ui/InputFormatErrorTag.h"
#include "account/ui/LoginInputItem.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Signs in with e-mail and password; leads to registration and to the forgotten-password pair.
class LoginDialog : public SDialogX<LoginDialog> {
  public:
    // Marks fields the service refused (e-mail and password) and shows its answer under them.
    void MarkRefused(InputFormatErrorTag tags, const std::string& answer) {
        input_.MarkRefused(tags, answer);
    }
    // Logs in with the remembered pair, closing this dialog on success (after a registration or a reset).
    void LoginWithRemembered();
    // The login dialog on screen, or nullptr.
    static LoginDialog* Shown() { return shown_; }

  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Login();
    LoginInputItem input_;
    DialogOpenFlag open_;
    static inline LoginDialog* shown_ = nullptr;
};

}  // namespace UserLogin
