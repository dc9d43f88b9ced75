/*
 * Drives a native advert whose visibility and screen frame are sent separately. SetVisible opens
 * and shuts the callback window, and SendFrame sends the frame only while _change is set, whether
 * the call came from showing or from moving the advert.
 */
#include "sdk/ad/position/NativeAd.h"

#include <nlohmann/json.hpp>

#include "sdk/ad/SdkAd.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/TextForm.h"

namespace sdk::ad::position {
using bridge::SdkLog;
using bridge::TextForm;

std::string NativeAd::LogTag() const {
    return "[NativeAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool NativeAd::PreShow() {
    LoadAd();
    return true;
}

void NativeAd::Load2Show(AdEvent* event) {
    AdEvent local;
    AdEvent* used = PrepareEvent(event, local);
    if (!used) return;
    SdkAd::Load2ShowNative(PositionId, used->ToString());
    // The filters are asked in here, so an advert may be requested and still stay hidden.
    SetVisible(true);
}

void NativeAd::SetVisible(bool visible) {
    if (visible == _hasVisible) {
        SdkLog::Log(LogTag(), "visible:" + TextForm::Of(visible), ",hasVisible:" + TextForm::Of(_hasVisible));
        return;
    }
    if (!visible) {
        SdkLog::Log(LogTag(), "SetNativteVisible: false");
        SdkAd::SetNativteVisible(PositionId, false);
        _hasVisible = false;
        _canCallBack = false;
        return;
    }
    if (!CheckFilter4Show()) return;
    _hasVisible = true;
    _canCallBack = true;
    SdkAd::SetNativteVisible(PositionId, true);
    // Sends a frame that is still pending, such as the initial one, for which _change starts as
    // true.
    SendFrame();
}

void NativeAd::updateXyWh(int x, int y, int w, int h) {
    // Moving from (0,0,0,0) to (10,20,300,250) sends one frame; repeating the same numbers sends
    // none.
    _change = x != _x || y != _y || w != _w || h != _h;
    _x = x;
    _y = y;
    _w = w;
    _h = h;
    SendFrame();
}

void NativeAd::SendFrame() {
    if (!_change) return;
    _change = false;
    nlohmann::ordered_json frame = {{"x", _x}, {"y", _y}, {"w", _w}, {"h", _h}};
    SdkAd::UpdateNativeXyWh(PositionId, frame.dump());
}

void NativeAd::CloseAd() {
    // Leaves _canCallBack as it is, so the close event can still reach the listeners.
    SdkAd::CloseAd(PositionId, "");
}

bool NativeAd::IsFillView() {
    return SdkAd::IsNativeAdFillView(PositionId);
}

}  // namespace sdk::ad::position
