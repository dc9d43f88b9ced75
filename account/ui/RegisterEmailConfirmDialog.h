#pragma once
#include <functional>

#include "account/ui/DialogArgs.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Asks the player to confirm the address before an account is made for it; answers once.
class RegisterEmailConfirmDialog : public SDialogX<RegisterEmailConfirmDialog> {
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
