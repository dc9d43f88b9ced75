#pragma once
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Invites a player without an account to register.
class RegisterGuideDialog : public SDialogX<RegisterGuideDialog> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
};

}  // namespace UserLogin
