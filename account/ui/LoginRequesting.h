#pragma once
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// The waiting dialog of an account request: the UI root ignores touches while it is shown.
class LoginRequesting : public SDialogX<LoginRequesting> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;
    bool useContentAnimation() const override { return true; }
    // Only the answer of the request takes it away.
    bool closeOnModalTouch() const override { return false; }
    bool closeOnEscape() const override { return false; }

  private:
};

}  // namespace UserLogin
