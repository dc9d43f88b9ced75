#pragma once
#include "account/ui/DialogOpenFlag.h"
#include "account/ui/LoginInputItem.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Sends a secure code to the account's e-mail address.
class ForgotPasswordDialog : public SDialogX<ForgotPasswordDialog> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void RequestCode();
    LoginInputItem input_;
    DialogOpenFlag open_;
};

}  // namespace UserLogin
