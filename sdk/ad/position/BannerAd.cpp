/*
 * Shows and hides a banner, sending the full load request only on the first show that passes the
 * filters and the event check. _hasLoading remembers that request and _hasVisible the current
 * state, so later calls send just the visibility.
 */
#include "sdk/ad/position/BannerAd.h"

#include <nlohmann/json.hpp>

#include "sdk/ad/SdkAd.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/TextForm.h"

namespace sdk::ad::position {
using bridge::SdkLog;
using bridge::TextForm;

BannerAd::BannerAd(std::string name, int positionId, bool isTop)
    : AdPosition(std::move(name), positionId), _isTop(isTop) {}

std::string BannerAd::LogTag() const {
    return "[BannerAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

// Call this before the first successful show: the margins are read only when the load request is
// built.
void BannerAd::setMargin(int left, int top, int right, int bottom) {
    _marginLeft = left;
    _marginTop = top;
    _marginRight = right;
    _marginBottom = bottom;
}

bool BannerAd::PreShow() {
    SdkAd::LoadAd(PositionId);
    return true;
}

void BannerAd::SetVisible(bool visible, AdEvent* event) {
    // A repeated state is only logged, so neither the filters nor the host are asked again.
    if (visible == _hasVisible) {
        SdkLog::Log(LogTag(), "visible:" + TextForm::Of(visible), ",hasVisible:" + TextForm::Of(_hasVisible));
        return;
    }
    if (!visible) {
        SdkLog::Log(LogTag(), "SetBannerVisible: false");
        SdkAd::SetBannerVisible(PositionId, false);
        _hasVisible = false;
        _canCallBack = false;
        return;
    }
    if (!CheckFilter4Show()) return;
    AdEvent local;
    AdEvent* used = PrepareEvent(event, local);
    if (!used) return;
    // Set only after both checks, so a refused show leaves the banner hidden and can be tried
    // again.
    _hasVisible = true;
    if (!_hasLoading) {
        nlohmann::ordered_json request = {
            {"isTop", _isTop},         {"marginLeft", _marginLeft},     {"marginRight", _marginRight},
            {"marginTop", _marginTop}, {"marginBottom", _marginBottom}, {"event", used->ToJson()}};
        // Opened before the request goes out, so an early answer isn't dropped.
        _canCallBack = true;
        SdkAd::Load2ShowBanner(PositionId, request.dump());
    }
    // Hiding doesn't clear this: show, hide, show sends one load request and three visibility
    // requests.
    _hasLoading = true;
    _canCallBack = true;
    SdkAd::SetBannerVisible(PositionId, true);
}

}  // namespace sdk::ad::position
