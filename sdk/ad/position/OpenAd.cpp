#include "sdk/ad/position/OpenAd.h"

#include "sdk/ad/SdkAd.h"

namespace sdk::ad::position {

std::string OpenAd::LogTag() const {
    return "[OpenAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool OpenAd::PreShow() {
    if (!CheckFilter4Show()) {
        _hasLoadOpen = false;
        return false;
    }
    _hasLoadOpen = true;
    LoadAd();
    return true;
}

bool OpenAd::CheckShow(std::function<void()> closeAction, AdEvent* event) {
    if (!_hasLoadOpen || !CheckFilter4Show()) {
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
    if (!SdkAd::ShowOpenAd(PositionId, used)) {
        _canCallBack = false;
        return false;
    }
    _closeAction = std::move(closeAction);
    return true;
}

void OpenAd::onAdClosed() {
    std::function<void()> action = std::move(_closeAction);
    _closeAction = nullptr;
    if (action) action();
}

}  // namespace sdk::ad::position
