#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// A rewarded video: the reward callback runs on the reward event, the fail callback on a failure; the
// close event only ends the window in which either may run. Callers ask IsCanShow first.
class RewardAd : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override;
    RewardAd& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(std::move(filters));
        return *this;
    }
    bool IsCanShow() { return CheckFilter4Show(); }
    void PreShow(AdEvent* event = nullptr);
    void LoadRewardAd();
    void ShowRewardAd(std::function<void()> rewardAction, std::function<void()> failAction,
                      AdEvent* event = nullptr);
    void Load2ShowRewardAd(std::function<void()> rewardAction, std::function<void()> failAction,
                           AdEvent* event = nullptr);
    int GetRewardAdTimes();
    void onAdFailed() override;
    void onAdReward() override;

  private:
    // Sends the page click of a pre-shown advert; false when the event is unusable.
    AdEvent* PrepareShow(AdEvent* event, AdEvent& local);

    bool _hasPerShow = false;
    std::function<void()> _rewardAction;
    std::function<void()> _failAction;
};

}  // namespace sdk::ad::position
