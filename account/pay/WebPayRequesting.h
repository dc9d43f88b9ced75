#pragma once
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// The pay client's waiting dialog: the UI root ignores touches while it is shown.
class WebPayRequesting : public SDialogX<WebPayRequesting> {
  protected:
    bool useContentAnimation() const override { return true; }
    // Only the answer of the request takes it away.
    bool closeOnModalTouch() const override { return false; }
    bool closeOnEscape() const override { return false; }
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override {}
};

}  // namespace UserLogin
