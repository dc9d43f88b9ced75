#pragma once
#include <atomic>
#include <cstdint>

namespace server {

// Wall-clock time in Unix milliseconds for expiry and rate limits. Tests may pin it and move it by hand, so
// expiry is checked without sleeping.
class ServerClock {
  public:
    std::int64_t NowMs() const;
    std::int64_t NowSeconds() const { return NowMs() / 1000; }
    // From now on NowMs() answers `ms` until moved with Advance().
    void Pin(std::int64_t ms) { pinned_.store(ms); }
    void Advance(std::int64_t ms) { pinned_.fetch_add(ms); }

  private:
    static constexpr std::int64_t kLive = INT64_MIN;
    std::atomic<std::int64_t> pinned_{kLive};
};

}  // namespace server
