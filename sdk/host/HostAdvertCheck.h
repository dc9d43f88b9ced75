#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "sdk/ad/AdAction.h"
#include "sdk/ad/position/RewardAd.h"

namespace sdk::host {

// The start-up check of a host SDK binding: shows one rewarded advert on a placement of its own and
// logs what the host's callbacks report (shown, rewarded, closed), so an integrator sees the whole
// round trip in the log of one short run.
class HostAdvertCheck : public engine::Component {
  public:
    static constexpr int PositionId = 90;

    void Start() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<ad::position::RewardAd> advert_;
    ad::AdAction listener_;
};

}  // namespace sdk::host
