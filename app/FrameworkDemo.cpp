/*
 * Runs the demo from Start, which counts the visit, loads the UI package and the currency, then
 * opens the info dialog or starts a coroutine that makes the same steps on timers. The info
 * dialog's callbacks lead to OpenReward and NextScene, and the reward dialog's callback sends the
 * coins to the HUD. The callbacks hold a Ref instead of a bare pointer and check it when they run,
 * so a late call does nothing once the component is gone.
 */
#include "app/FrameworkDemo.h"

#include <memory>

#include "app/FrameworkDemoDialogs.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPanel.h"
#include "framework/assets/LoadManager.h"
#include "framework/currency/Currency.h"
#include "framework/scenes/SceneHelper.h"
#include "framework/scenes/SimpleSceneCallbackImpl.h"
#include "framework/tween/STweenUtil.h"
#include "framework/tween/tw.h"

namespace app {
using namespace engine;

namespace {
// Visits of the scene in this run, shown in the info dialog so the switch can be seen.
int& Visits() {
    // A function-local static outlives the component, so the count goes on when the scene loads
    // again, while coins_ starts at 0 in each new component.
    static int visits = 0;
    return visits;
}
}  // namespace

fui::GComponent* FrameworkDemo::hud() const {
    auto* panel = GetComponent<fui::UIPanel>();
    return panel ? panel->ui() : nullptr;
}

void FrameworkDemo::Start() {
    ++Visits();
    // Both dialogs take their content from this package, so it must be loaded before either path
    // below opens one.
    LoadManager::AddFuiPackage("FrameworkDemo");
    // The reward dialog reads the currency symbol when it opens, so the country is set first.
    currency::Currency::GenCurrency(country);
    if (autoPlay)
        StartCoroutine(AutoPlay());
    else
        OpenInfo();
}

void FrameworkDemo::OnDestroy() {
    SDialogManager::Instance().listener.Remove(this);
}

void FrameworkDemo::OpenInfo() {
    auto* info =
        FrameworkDemoInfoDialog::OpenDialog(std::string("Scene visits: ") + std::to_string(Visits()));
    Ref<FrameworkDemo> self(this);
    info->onReward = [self] {
        if (FrameworkDemo* demo = self.get()) demo->OpenReward();
    };
    info->onNextScene = [self] {
        if (FrameworkDemo* demo = self.get()) demo->NextScene();
    };
}

void FrameworkDemo::OpenReward() {
    // The button and AutoPlay can both ask for the reward; the second request is dropped while the
    // dialog is showing.
    if (FrameworkDemoRewardDialog::isShowing()) return;
    auto* reward = FrameworkDemoRewardDialog::OpenDialog(static_cast<int64_t>(rewardUnits));
    Ref<FrameworkDemo> self(this);
    reward->onCollect = [self](FrameworkDemoRewardDialog& dialog) {
        FrameworkDemo* demo = self.get();
        fui::GComponent* bar = demo ? demo->hud() : nullptr;
        fui::GObject* icon = dialog.names()["coinIcon"];
        fui::GObject* label = bar ? bar->GetChild("coinLabel") : nullptr;
        // A label that was found implies a live demo, since bar is null without demo and label is
        // null without bar. That is why demo is used below without its own check.
        if (!icon || !label) return;
        STweenUtil::FlyCoinsOptions options;
        options.count = demo->coinsPerReward;
        // Coins fly on the top layer, above the dialogs and the modal layer.
        STweenUtil::FlyCoins(fui::GRoot::inst()->topLayer(), "ui://FrameworkDemo/Coin", icon, label, options,
                             [self] {
                                 // Looks up the component and the label again, because either may
                                 // have gone while the coins were flying.
                                 FrameworkDemo* d = self.get();
                                 fui::GComponent* h = d ? d->hud() : nullptr;
                                 fui::GObject* counter = h ? h->GetChild("coinLabel") : nullptr;
                                 if (!counter) return;
                                 // The label counts from the old total: with coins_ at 30 it runs
                                 // from 30 to 40 in 0.2 s, while coins_ is 40 at once.
                                 const int from = d->coins_;
                                 d->coins_ += 10;
                                 tw::RunTween(counter, tw::TextIntFromTo(0.2f, from, d->coins_));
                             });
    };
}

void FrameworkDemo::NextScene() {
    SDialogManager::Instance().CloseAll();
    auto callback = std::make_shared<SimpleSceneCallbackImpl>(
        [](AsyncOperation&) { Log::Info("framework demo: loading the next scene"); }, nullptr);
    SceneHelper::LoadSceneAsync(nextScene, "FrameworkDemo", callback);
}

Coroutine FrameworkDemo::AutoPlay() {
    co_await WaitForSeconds(0.2f);
    OpenInfo();
    co_await WaitForSeconds(0.5f);
    OpenReward();
    co_await WaitForSeconds(2.0f);
    // The wait outlasts the dialog's 1.6 s count-up. The dialog may have been closed by hand
    // meanwhile, and then there is nothing to collect.
    if (auto* reward = SDialogManager::Instance().GetDialog<FrameworkDemoRewardDialog>()) reward->Collect();
    co_await WaitForSeconds(1.8f);
    NextScene();
}

}  // namespace app

#include "engine/core/ComponentRegistry.h"

namespace app {
void RegisterFrameworkDemoComponents() {
    engine::ComponentRegistry::Register<FrameworkDemo>("FrameworkDemo")
        .Field("country", &FrameworkDemo::country)
        .Field("rewardUnits", &FrameworkDemo::rewardUnits)
        .Field("coinsPerReward", &FrameworkDemo::coinsPerReward)
        .Field("autoPlay", &FrameworkDemo::autoPlay)
        .Field("nextScene", &FrameworkDemo::nextScene);
}
}  // namespace app
