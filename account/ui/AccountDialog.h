#pragma once
#include "account/ui/DialogOpenFlag.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// The account centre: who is signed in, log in or register, log out, delete the account, and the legal pages.
class AccountDialog : public SDialogX<AccountDialog> {
  public:
    // How long the success tip of a deletion shows before the app ends.
    static constexpr float kQuitAfterDeletionSeconds = 2.0f;

  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Refresh();
    void Logout();
    void DeleteAccount();
    DialogOpenFlag open_;
};

}  // namespace UserLogin
