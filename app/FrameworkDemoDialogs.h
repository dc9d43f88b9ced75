#pragma once
#include <functional>

#include "framework/scenes/SDialogX.h"

namespace app {

// The framework demo's large dialog: a text and two buttons (open the reward, switch the scene).
class FrameworkDemoInfoDialog : public SDialogX<FrameworkDemoInfoDialog> {
  public:
    std::function<void()> onReward;
    std::function<void()> onNextScene;

  protected:
    void OnInit() override;
    float modalLayerAlpha() const override { return 0.55f; }
};

// The framework demo's reward dialog: counts the amount (argument 0, in 1/10000 dollars) up in the local
// currency and flies coins from its icon to the HUD counter on "Collect".
class FrameworkDemoRewardDialog : public SDialogX<FrameworkDemoRewardDialog> {
  public:
    std::function<void(FrameworkDemoRewardDialog&)> onCollect;
    void Collect();

  protected:
    void OnInit() override;
    float modalLayerAlpha() const override { return 0.35f; }

  private:
    bool collected_ = false;
};

}  // namespace app
