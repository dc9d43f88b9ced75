/*
 * Shows one rewarded advert when the component starts and writes each reported step to the engine
 * log. Start registers the listener before asking for the advert, and OnDestroy undoes both.
 */
#include "sdk/host/HostAdvertCheck.h"

#include <string>

#include "engine/core/Log.h"
#include "sdk/bridge/Loom.h"

namespace sdk::host {

void HostAdvertCheck::Start() {
    // The host answers on its own threads; the main-thread queue must exist before it does.
    bridge::Loom::Current();
    advert_ = std::make_unique<ad::position::RewardAd>("HostCheck", PositionId);
    listener_ = ad::AdAction([](int position, ad::AdType type) {
        const std::string where = " (position " + std::to_string(position) + ")";
        if (type == ad::AdType::AdShow) engine::Log::Info("host bridge: advert shown" + where);
        if (type == ad::AdType::AdClose) engine::Log::Info("host bridge: advert closed" + where);
    });
    // Attached before the show request so that an early "shown" report is not missed.
    advert_->AddAdListener(listener_);
    engine::Log::Info("host bridge: showing a rewarded advert through the host");
    advert_->ShowRewardAd([] { engine::Log::Info("host bridge: advert rewarded"); },
                          [] { engine::Log::Warning("host bridge: the advert failed"); });
}

void HostAdvertCheck::OnDestroy() {
    // The advert is null if Start never ran. listener_ is kept as a member because removal needs
    // the listener that was added.
    if (advert_) advert_->RemoveAdListener(listener_);
    advert_.reset();
}

}  // namespace sdk::host
