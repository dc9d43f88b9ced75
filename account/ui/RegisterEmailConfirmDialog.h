#pragma once
#include "account/ui/AnswerOnceDialog.h"

namespace UserLogin {

// Asks the player to confirm the address before an account is made for it; answers once.
class RegisterEmailConfirmDialog : public AnswerOnceDialog<RegisterEmailConfirmDialog> {
  protected:
    void OnInit() override;
    void OnEnter() override;
};

}  // namespace UserLogin
