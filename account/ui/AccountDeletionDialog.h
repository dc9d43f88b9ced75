#pragma once
#include <functional>

#include "account/ui/DialogArgs.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Asks the player to confirm that the account is deleted for good; answers once.
class AccountDeletionDialog : public SDialogX<AccountDeletionDialog> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Answer(bool ok);
    std::function<void(bool)> callback_;
};

}  // namespace UserLogin
