/*
 * Fills the two demo dialogs from the UI package and turns button clicks into callbacks that the
 * opener sets. Values passed to OpenDialog are read in OnInit by position and type.
 */
#include "app/FrameworkDemoDialogs.h"

#include <cstdint>

#include "framework/currency/Currency.h"
#include "framework/tween/tw.h"

namespace app {

void FrameworkDemoInfoDialog::OnInit() {
    SetContentWith("FrameworkDemo", "InfoDialog", FixMode::Center);
    if (const auto* info = Arg<std::string>(0)) names().SetText("sceneInfo", *info);
    // The callback is looked up at the click, because the opener assigns it only after OpenDialog
    // returns.
    AddButtonClick("rewardBtn", [this] {
        if (onReward) onReward();
    });
    AddButtonClick("sceneBtn", [this] {
        if (onNextScene) onNextScene();
    });
}

void FrameworkDemoRewardDialog::OnInit() {
    SetContentWith("FrameworkDemo", "RewardDialog", FixMode::Center);
    const int64_t amount = Arg<int64_t>(0) ? *Arg<int64_t>(0) : 0;
    if (engine::fui::GObject* label = names()["amount"])
        tw::RunTween(label,
                     tw::TextIntFromTo(1.6f, 0, amount, NumberMode::Currency, currency::Currency::GetSymbol(),
                                       "", engine::tween::Ease::OutCubic));
    if (engine::fui::GObject* icon = names()["coinIcon"]) {
        // With the pivot in the middle, the icon grows from 0.4 to full size around its centre.
        icon->SetPivot(0.5f, 0.5f);
        icon->SetScale(0.4f, 0.4f);
        tw::RunTween(icon, tw::ScaleTo(0.6f, 1.0f, engine::tween::Ease::OutBack));
    }
    AddButtonClick("okBtn", [this] { Collect(); });
}

void FrameworkDemoRewardDialog::Collect() {
    if (collected_) return;
    // Set before the callback, so a repeated call can't send the coins twice. Close comes last
    // because onCollect still reads this dialog's coinIcon.
    collected_ = true;
    if (onCollect) onCollect(*this);
    Close();
}

}  // namespace app
