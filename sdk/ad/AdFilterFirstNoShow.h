#pragma once
#include <cstdint>
#include <string>

#include "sdk/ad/IAdFilter.h"

namespace sdk::ad {

// Refuses the first N checks and allows every later one. N may come from an A/B value.
class AdFilterFirstNoShow : public IAdFilter {
  public:
    static constexpr const char* Prefix = "AdFilter_First_";

    AdFilterFirstNoShow(const std::string& name, std::string abKey, int32_t firstNoShowTimes,
                        bool needResetEverDay);

    bool Filter(position::AdPosition& ad) override;
    void OnShow(position::AdPosition&) override {}
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

  private:
    std::string _key;
    std::string _abKey;
    int32_t _firstNoShowTimes;
    bool _needResetEverDay;
};

}  // namespace sdk::ad
