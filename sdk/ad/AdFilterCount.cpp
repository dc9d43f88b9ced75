/*
 * Spaces out adverts by counting refused opportunities in stored preferences. Filter raises the
 * count and OnShow sets it back to 0, so the spacing depends on OnShow being called after a show.
 */
#include "sdk/ad/AdFilterCount.h"

#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "sdk/track/SdkAb.h"

namespace sdk::ad {
using bridge::SdkLog;
using UserLogin::PlayerPrefsMgr;

AdFilterCount::AdFilterCount(const std::string& name, std::string abKey, int32_t intervalCount,
                             bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _intervalCount(intervalCount),
      _abKey(std::move(abKey)),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterCount::Filter(position::AdPosition& ad) {
    // The current value is the fallback, so the last number obtained stays in use when no other is
    // supplied.
    if (!_abKey.empty()) _intervalCount = SdkAb::GetAbIntValue(_abKey, _intervalCount);
    if (_intervalCount <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:YES", "---target:0");
        return true;
    }
    const int count = PlayerPrefsMgr::GetInt(_key, -1);
    if (count == -1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:", "YES(Never)", "---target:", _intervalCount);
        return true;
    }
    // With a target of 2, a show stores 0, the next two checks refuse and store 1 and 2, and the
    // third allows. Allowing leaves the count alone, so checks go on allowing until OnShow.
    const bool allow = count >= _intervalCount;
    SdkLog::Log(ad.LogTag(), "---AdFilterCount:", allow ? "YES" : "NO",
                "---hasCount:" + std::to_string(count), "---target:", _intervalCount);
    if (allow) return true;
    PlayerPrefsMgr::SetInt(_key, count + 1);
    PlayerPrefsMgr::Save();
    return false;
}

void AdFilterCount::OnShow(position::AdPosition& ad) {
    SdkLog::Log(ad.LogTag(), "AdFilterCount:OnShow()");
    PlayerPrefsMgr::SetInt(_key, 0);
    PlayerPrefsMgr::Save();
}

void AdFilterCount::Reset() {
    if (!_needResetEverDay) return;
    // -1 means never shown; 0 would start a new round of refusals.
    PlayerPrefsMgr::SetInt(_key, -1);
    PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
