#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/ad/IAdFilter.h"

namespace sdk::ad {

// Refuses a show within T seconds of the last one (by the wall clock, either direction). T may come
// from an A/B value.
class AdFilterTime : public IAdFilter {
  public:
    static constexpr const char* Prefix = "AdFilter_Time_";
    using Clock = std::function<int64_t()>;

    AdFilterTime(const std::string& name, std::string abKey, int32_t intervalTime, bool needResetEverDay);

    bool Filter(position::AdPosition& ad) override;
    void OnShow(position::AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

    // The clock answering UTC milliseconds since 1970-01-01; an empty one restores the system clock.
    static void SetClock(Clock clock);
    static int64_t NowMilliseconds();

  private:
    std::string _key;
    std::string _abKey;
    int32_t _intervalTime;
    bool _needResetEverDay;
};

}  // namespace sdk::ad
