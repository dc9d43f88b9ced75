/*
 * Holds back the first checks of a placement using a stored counter. Unlike a filter driven by
 * shows, it advances in Filter itself, so calling Filter merely to look also uses up a check.
 */
#include "sdk/ad/AdFilterFirstNoShow.h"

#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "sdk/track/SdkAb.h"

namespace sdk::ad {
using bridge::SdkLog;
using UserLogin::PlayerPrefsMgr;

AdFilterFirstNoShow::AdFilterFirstNoShow(const std::string& name, std::string abKey, int32_t firstNoShowTimes,
                                         bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _abKey(std::move(abKey)),
      _firstNoShowTimes(firstNoShowTimes),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterFirstNoShow::Filter(position::AdPosition& ad) {
    if (!_abKey.empty()) _firstNoShowTimes = SdkAb::GetAbIntValue(_abKey, _firstNoShowTimes);
    const int before = PlayerPrefsMgr::GetInt(_key, 0);
    const int checks = before + 1;
    // Counted before the target is examined, so checks made while the target is 0 still count if
    // an A/B value raises it later.
    PlayerPrefsMgr::SetInt(_key, checks);
    PlayerPrefsMgr::Save();
    if (_firstNoShowTimes <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:YES", "---target:0");
        return true;
    }
    // With a target of 2, checks 1 and 2 are refused and check 3 is allowed.
    const bool allow = checks > _firstNoShowTimes;
    SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:", allow ? "YES" : "NO",
                "---hadCheckTimes:" + std::to_string(before), "---target:", _firstNoShowTimes);
    return allow;
}

void AdFilterFirstNoShow::Reset() {
    if (!_needResetEverDay) return;
    PlayerPrefsMgr::SetInt(_key, 0);
    PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
