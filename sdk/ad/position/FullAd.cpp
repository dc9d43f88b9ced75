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
    if (!CheckFilter4Show()) {
        _canCallBack = false;
        return false;
    }
    AdEvent local;
    AdEvent* used = PrepareEvent(event, local);
    if (!used) {
        _canCallBack = false;
        return false;
    }
    _canCallBack = true;
    if (!SdkAd::ShowOrLoadAd(PositionId, used)) {
        _canCallBack = false;
        return false;
    }
    _closeAction = std::move(closeAction);
    return true;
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
