/*
 * Turns each advert call into one request through Mgr, made of an action key, a placement number,
 * a bool and a text. Mgr::Do carries commands that return nothing, Mgr::Is the yes/no questions
 * and Mgr::GetInt the counters. The class keeps no state, so rules such as filters, visibility and
 * callback windows belong to the placement classes that call it. An event pointer is turned into
 * text by Expand::CheckToJson, while methods taking stringJson pass the caller's text on
 * unchanged.
 */
#include "sdk/ad/SdkAd.h"

#include "sdk/ad/Expand.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/facade/SdkConst.h"

namespace sdk::ad {
using bridge::Mgr;

void SdkAd::LoadAd(int position) {
    // This request has no use for the bool and the text, so they go out as false and "".
    Mgr::Do(SdkConst::AD_LOAD_AD, position, false, "");
}
void SdkAd::LoadRewardAd(int position) {
    Mgr::Do(SdkConst::AD_LOAD_REWARD_AD, position, false, "");
}
void SdkAd::Load2ShowRewardAd(int position, const AdEvent* event) {
    Mgr::Do(SdkConst::AD_LOAD_2_SHOW_REWARD, position, false, Expand::CheckToJson(event));
}
void SdkAd::Load2ShowBanner(int position, const std::string& stringJson) {
    Mgr::Do(SdkConst::AD_LOAD_2_SHOW_BANNER, position, false, stringJson);
}
void SdkAd::Load2ShowNative(int position, const std::string& stringJson) {
    Mgr::Do(SdkConst::AD_LOAD_2_SHOW_NATIVE, position, false, stringJson);
}
bool SdkAd::ShowOrLoadAd(int position, const AdEvent* event) {
    // A null event is allowed here: it is sent as "{}", not as "".
    return Mgr::Is(SdkConst::AD_SHOW_OR_LOAD_AD, position, Expand::CheckToJson(event));
}
bool SdkAd::ShowOpenAd(int position, const AdEvent* event) {
    return Mgr::Is(SdkConst::AD_SHOW_OPEN_AD, position, Expand::CheckToJson(event));
}
bool SdkAd::ShowAd(int position, const AdEvent* event) {
    return Mgr::Is(SdkConst::AD_SHOW_AD, position, Expand::CheckToJson(event));
}
bool SdkAd::ShowRewardAd(int position, const AdEvent* event) {
    return Mgr::Is(SdkConst::AD_SHOW_REWARD_AD, position, Expand::CheckToJson(event));
}
void SdkAd::SetBannerVisible(int position, bool isVisible) {
    Mgr::Do(SdkConst::AD_BANNER_VISIBLE, position, isVisible, "");
}
void SdkAd::SetNativteVisible(int position, bool isVisible) {
    Mgr::Do(SdkConst::AD_NATIVE_VISIBLE, position, isVisible, "");
}
void SdkAd::UpdateNativeXyWh(int position, const std::string& stringJson) {
    Mgr::Do(SdkConst::AD_NATIVE_UPDATE_XY_WH, position, false, stringJson);
}
void SdkAd::CloseAd(int position, const std::string& stringJson) {
    Mgr::Do(SdkConst::AD_CLOSE_AD, position, false, stringJson);
}
bool SdkAd::HadCache(int position) {
    return Mgr::Is(SdkConst::AD_HAD_CACHE, position, "");
}
bool SdkAd::IsNativeAdFillView(int position) {
    return Mgr::Is(SdkConst::AD_NATIVE_AD_IS_FILL_VIEW, position, "");
}
void SdkAd::AdPageShow(int position, const AdEvent* event) {
    Mgr::Do(SdkConst::AD_AD_PAGE_SHOW, position, false, Expand::CheckToJson(event));
}
void SdkAd::AdPageClick(int position, const AdEvent* event) {
    Mgr::Do(SdkConst::AD_AD_PAGE_CLICK, position, false, Expand::CheckToJson(event));
}
int32_t SdkAd::GetFullAdTimes() {
    // The counter is asked for without a placement, so 0 only fills the position slot.
    return Mgr::GetInt(SdkConst::AD_FULL_AD_TIMES, 0, "");
}
int32_t SdkAd::GetRewardAdTimes() {
    return Mgr::GetInt(SdkConst::AD_REWARD_AD_TIMES, 0, "");
}

}  // namespace sdk::ad
