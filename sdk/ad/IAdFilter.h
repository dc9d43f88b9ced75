#pragma once
#include <string>

namespace sdk::ad {
namespace position {
class AdPosition;
}

// One rule deciding whether a placement may show an advert now. Filters keep their counters in the
// account-keyed preferences under their record key.
class IAdFilter {
  public:
    virtual ~IAdFilter() = default;
    // May the advert be shown now?
    virtual bool Filter(position::AdPosition& ad) = 0;
    // An advert of the placement was shown.
    virtual void OnShow(position::AdPosition& ad) = 0;
    virtual std::string GetRecordKey() const = 0;
    // A new day began.
    virtual void Reset() = 0;
};

}  // namespace sdk::ad
