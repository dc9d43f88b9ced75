#include "sdk/ad/position/FullAd.h"

#include "sdk/ad/SdkAd.h"

namespace sdk::ad::position {

std::string FullAd::LogTag() const {
    return "[FullAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool FullAd::PreShow(AdEvent* event) {
    AdEvent local;
    AdEvent* used = PrepareEvent(event, local);
    if (!used) return false;
    SdkAd::AdPageShow(PositionId, used);
    LoadAd();
    return true;
}

bool FullAd::CheckShow(std::function<void()> closeAction, AdEvent* event) {
    return ShowKeepingClose(CheckFilter4Show(), event, &SdkAd::ShowOrLoadAd, std::move(closeAction),
                            _closeAction);
}

int FullAd::GetFullAdTimes() {
    return SdkAd::GetFullAdTimes();
}

void FullAd::onAdClosed() {
    // Cleared before it runs, so a close action that asks for the next advert keeps that one's callback.
    std::function<void()> action = std::move(_closeAction);
    _closeAction = nullptr;
    if (action) action();
}

}  // namespace sdk::ad::position
