#pragma once
#include "account/ui/AnswerOnceDialog.h"

namespace UserLogin {

// Asks the player to confirm that the account is deleted for good; answers once.
class AccountDeletionDialog : public AnswerOnceDialog<AccountDeletionDialog> {
  protected:
    void OnInit() override;
    void OnEnter() override;
};

}  // namespace UserLogin
