#pragma once
#include <atomic>

#include "sdk/bridge/SdkLog.h"

namespace sdk {

// The publisher framework's debug-log switch and its three log calls, which write through the SDK
// layer's channel only while the switch is on. The test configuration sets the switch at start-up.
class Util {
  public:
    static inline std::atomic<bool> IsLog{false};

    template <class... Pieces>
    static void Log(const Pieces&... pieces) {
        if (IsLog) bridge::SdkLog::Log(bridge::ForceLog{true}, pieces...);
    }
    template <class... Pieces>
    static void LogWarning(const Pieces&... pieces) {
        if (IsLog) bridge::SdkLog::LogWarning(bridge::ForceLog{true}, pieces...);
    }
    template <class... Pieces>
    static void LogError(const Pieces&... pieces) {
        if (IsLog) bridge::SdkLog::LogError(bridge::ForceLog{true}, pieces...);
    }
};

}  // namespace sdk
