/*
 * Announces a bought pack for a moment and then closes itself. OnEnter looks up the pack by the id
 * in argument 0, fills in icon and texts, hides the claim button and schedules the close, while
 * OnExit marks the dialog closed for that pending call.
 */
#include "account/pay/WebPayRewardDialog.h"

#include "account/pay/PayTexts.h"
#include "account/pay/WebPayManager.h"
#include "account/ui/LoginUIManager.h"
#include "engine/tween/Tweens.h"

namespace UserLogin {

using engine::fui::GObject;

void WebPayRewardDialog::OnInit() {
    SetContentWith("UserLogin", "内购奖励", FixMode::Center);
}

void WebPayRewardDialog::OnEnter() {
    // Without an argument the id is 0, which matches no pack; the reward texts are then empty and
    // the icon is left unset.
    const WebPayManager::ShopGoodItem* good = WebPayManager::Instance().GetGoodsItem(Arg<int32_t>(0, 0));
    LoginUIManager::ApplyControllerPage(contentPane(), "icon", "hf");
    const std::string reward = good ? PayTexts::RewardText(good->rewardCount) : std::string();
    if (GObject* icon = contentPane()->GetChild("icon"); icon && good) icon->SetIcon(good->iconUrl);
    for (const char* name : {"reward1", "reward2"})
        if (GObject* text = contentPane()->GetChild(name)) text->SetText(reward);
    if (GObject* claim = contentPane()->GetChild("btnClaim")) claim->SetVisible(false);
    // The delayed call can fire after the dialog has been closed another way, so it tests this
    // shared flag before touching the dialog.
    auto open = open_.Watch();
    engine::tween::Tweens::DelayedCall(ShowSeconds, [this, open] {
        if (*open) Close();
    })->SetUpdate(engine::tween::UpdateClock::Unscaled);
}

void WebPayRewardDialog::OnExit() {
    open_.SetClosed();
}

}  // namespace UserLogin
