/*
 * Answers the pinned time when one is set, otherwise the system clock's time in milliseconds since
 * 1970.
 */
#include "server/ServerClock.h"

#include <chrono>

namespace server {

std::int64_t ServerClock::NowMs() const {
    std::int64_t pinned = pinned_.load();
    if (pinned != kLive) return pinned;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
