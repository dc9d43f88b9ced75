/*
 * Keeps a minimum number of seconds between shows. OnShow stores the current time in milliseconds
 * as text, and Filter compares the time passed since then with the interval without changing the
 * record. Both read the time through NowMilliseconds, so a replaced clock governs them together.
 */
#include "sdk/ad/AdFilterTime.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "sdk/ad/position/AdPosition.h"
#include "sdk/bridge/LocalProxy.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "sdk/track/SdkAb.h"

namespace sdk::ad {
using bridge::SdkLog;
using UserLogin::PlayerPrefsMgr;

namespace {

// A static inside the function is built on first use, so it is ready even for calls made during
// static initialisation. It starts empty, which selects the system time.
AdFilterTime::Clock& CurrentClock() {
    static AdFilterTime::Clock clock;
    return clock;
}

// The stored time of the last show; text that is not a decimal number counts as never shown.
int64_t ParseStoredTime(const std::string& key, const std::string& text) {
    int64_t value = 0;
    if (engine::NumberText::Parse(text, value)) return value;
    engine::Log::Error("AdFilterTime: the stored time \"" + text + "\" under " + key +
                       " is not a number; counting the advert as never shown");
    return 0;
}

}  // namespace

AdFilterTime::AdFilterTime(const std::string& name, std::string abKey, int32_t intervalTime,
                           bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _abKey(std::move(abKey)),
      _intervalTime(intervalTime),
      _needResetEverDay(needResetEverDay) {}

void AdFilterTime::SetClock(Clock clock) {
    CurrentClock() = std::move(clock);
}

int64_t AdFilterTime::NowMilliseconds() {
    return CurrentClock() ? CurrentClock()() : bridge::LocalProxy::UtcNowMilliseconds();
}

bool AdFilterTime::Filter(position::AdPosition& ad) {
    if (!_abKey.empty()) _intervalTime = SdkAb::GetAbIntValue(_abKey, _intervalTime);
    const int64_t last = ParseStoredTime(_key, PlayerPrefsMgr::GetString(_key, "0"));
    if (_intervalTime <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterTime:YES", "---target:0");
        return true;
    }
    // The absolute value keeps a clock that was set back from giving a negative time: a stored
    // show 10 minutes ahead counts as 10 minutes ago.
    const int64_t elapsed = std::llabs(NowMilliseconds() - last);
    // Widened before multiplying, since 32 bits would overflow above 2,147,483 seconds. For 30 s,
    // 29,999 ms refuses and 30,000 ms allows.
    const bool allow =
        static_cast<float>(static_cast<int64_t>(_intervalTime) * 1000) <= static_cast<float>(elapsed);
    SdkLog::Log(ad.LogTag(), "---AdFilterTime:", allow ? "YES" : "NO",
                "---hasTime:", std::to_string(elapsed / 1000) + "'s", "---target：",
                std::to_string(_intervalTime) + "'s");
    return allow;
}

void AdFilterTime::OnShow(position::AdPosition& ad) {
    SdkLog::Log(ad.LogTag(), "AdFilterTime:,OnShow()");
    PlayerPrefsMgr::SetString(_key, std::to_string(NowMilliseconds()));
    PlayerPrefsMgr::Save();
}

void AdFilterTime::Reset() {
    if (!_needResetEverDay) return;
    // Zero puts the last show at the start of the epoch, so an ordinary interval has long passed.
    PlayerPrefsMgr::SetString(_key, "0");
    PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
