#pragma once
#include <string>

#include "account/ui/DialogOpenFlag.h"
#include "account/ui/LoginInputItem.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Sets a new password with the secure code from the e-mail, then signs in with it.
class ResetPasswordDialog : public SDialogX<ResetPasswordDialog> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Reset();
    LoginInputItem input_;
    std::string email_;
    DialogOpenFlag open_;
};

}  // namespace UserLogin
