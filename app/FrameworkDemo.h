#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine::fui {
class GComponent;
}

namespace app {

// The framework demo scene: a HUD with a coin counter (the UIPanel on the object), two stacked dialogs
// over the modal layer, an amount counted up in the local currency, coins flying to the counter, and a
// scene switch through the scene helper. With `autoPlay` it runs the whole story by itself, so headless
// runs and screenshots show it; the buttons do the same by hand.
class FrameworkDemo : public engine::Component {
  public:
    // The country whose currency the amount is shown in.
    std::string country = "MX";
    // The reward, in 1/10000 US dollars.
    int rewardUnits = 49900;
    int coinsPerReward = 10;
    bool autoPlay = true;
    // The scene the "Next scene" step loads.
    std::string nextScene = "framework_demo";

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Coroutine AutoPlay();
    void OpenInfo();
    void OpenReward();
    void NextScene();
    engine::fui::GComponent* hud() const;

    int coins_ = 0;
};

}  // namespace app

namespace app {
// Registers the framework demo's components.
void RegisterFrameworkDemoComponents();
}  // namespace app
