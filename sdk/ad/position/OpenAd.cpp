/*
 * Shows an app-open advert in two steps: PreShow asks the filters and records its result in
 * _hasLoadOpen, and CheckShow needs that flag plus a second filter check, since the filters'
 * answer may have changed in between.
 */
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
    return ShowKeepingClose(_hasLoadOpen && CheckFilter4Show(), event, &SdkAd::ShowOpenAd,
                            std::move(closeAction), _closeAction);
}

void OpenAd::onAdClosed() {
    std::function<void()> action = std::move(_closeAction);
    // Emptied before the action runs, so one close callback can't run twice.
    _closeAction = nullptr;
    if (action) action();
}

}  // namespace sdk::ad::position
