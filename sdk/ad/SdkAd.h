/*
 * Declares a stateless set of static requests that the placement classes call with their own
 * PositionId. Methods returning bool hand back the host's answer at once; void ones give the
 * caller no result to check.
 */
#pragma once
#include <cstdint>
#include <string>

#include "sdk/ad/AdEvent.h"

namespace sdk::ad {

// The advert requests of the action protocol, by placement position number.
class SdkAd {
  public:
    static void LoadAd(int position);
    static void LoadRewardAd(int position);
    // No answer comes back, so a caller has to store its callbacks before calling.
    static void Load2ShowRewardAd(int position, const AdEvent* event);
    // Expects finished JSON text, because a banner sends its margins along with the event.
    static void Load2ShowBanner(int position, const std::string& stringJson);
    static void Load2ShowNative(int position, const std::string& stringJson);
    static bool ShowOrLoadAd(int position, const AdEvent* event);
    static bool ShowOpenAd(int position, const AdEvent* event);
    static bool ShowAd(int position, const AdEvent* event);
    static bool ShowRewardAd(int position, const AdEvent* event);
    static void SetBannerVisible(int position, bool isVisible);
    static void SetNativteVisible(int position, bool isVisible);
    static void UpdateNativeXyWh(int position, const std::string& stringJson);
    // The text may be empty, as it is when NativeAd closes its advert.
    static void CloseAd(int position, const std::string& stringJson);
    static bool HadCache(int position);
    static bool IsNativeAdFillView(int position);
    static void AdPageShow(int position, const AdEvent* event);
    static void AdPageClick(int position, const AdEvent* event);
    static int32_t GetFullAdTimes();
    static int32_t GetRewardAdTimes();
};

}  // namespace sdk::ad
