#pragma once
#include "account/ui/DialogOpenFlag.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Shows the coins of a paid pack for two seconds after its claim credited them.
class WebPayRewardDialog : public SDialogX<WebPayRewardDialog> {
  public:
    static constexpr float ShowSeconds = 2.0f;

  protected:
    bool useContentAnimation() const override { return true; }
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    DialogOpenFlag open_;
};

}  // namespace UserLogin
