#pragma once
#include <cstdint>
#include <string>

#include "sdk/ad/IAdFilter.h"

namespace sdk::ad {

// After each show, refuses the next N opportunities; the first opportunity ever (or of a new day,
// with the daily reset) is allowed. N may come from an A/B value.
class AdFilterCount : public IAdFilter {
  public:
    static constexpr const char* Prefix = "AdFilter_Count_";

    AdFilterCount(const std::string& name, std::string abKey, int32_t intervalCount, bool needResetEverDay);

    bool Filter(position::AdPosition& ad) override;
    void OnShow(position::AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

  private:
    std::string _key;
    int32_t _intervalCount;
    std::string _abKey;
    bool _needResetEverDay;
};

}  // namespace sdk::ad
