/*
 * Runs rewarded adverts, keeping a reward and a fail callback of which at most one runs per show.
 * PreShow reports the page and loads; either show method then reports the click and asks the host.
 * The base class calls the two hooks below when the events arrive.
 */
#include "sdk/ad/position/RewardAd.h"

#include "sdk/ad/SdkAd.h"

namespace sdk::ad::position {

std::string RewardAd::LogTag() const {
    return "[RewardAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

void RewardAd::PreShow(AdEvent* event) {
    AdEvent local;
    AdEvent* used = PrepareEvent(event, local);
    if (!used) return;
    SdkAd::AdPageShow(PositionId, used);
    _hasPerShow = true;
    SdkAd::LoadRewardAd(PositionId);
}

void RewardAd::LoadRewardAd() {
    SdkAd::LoadRewardAd(PositionId);
}

AdEvent* RewardAd::PrepareShow(AdEvent* event, AdEvent& local) {
    AdEvent* used = PrepareEvent(event, local);
    if (!used) return nullptr;
    // One PreShow yields at most one page click: a second show without a new PreShow sends none.
    if (_hasPerShow) SdkAd::AdPageClick(PositionId, used);
    _hasPerShow = false;
    return used;
}

void RewardAd::ShowRewardAd(std::function<void()> rewardAction, std::function<void()> failAction,
                            AdEvent* event) {
    AdEvent local;
    AdEvent* used = PrepareShow(event, local);
    if (!used) return;
    _canCallBack = true;
    if (!SdkAd::ShowRewardAd(PositionId, used)) {
        _canCallBack = false;
        return;
    }
    // Stored only after a yes, so a refused show runs neither callback.
    _rewardAction = std::move(rewardAction);
    _failAction = std::move(failAction);
}

void RewardAd::Load2ShowRewardAd(std::function<void()> rewardAction, std::function<void()> failAction,
                                 AdEvent* event) {
    AdEvent local;
    AdEvent* used = PrepareShow(event, local);
    if (!used) return;
    // This request returns no answer, so the callbacks must be in place before it goes out.
    _rewardAction = std::move(rewardAction);
    _failAction = std::move(failAction);
    _canCallBack = true;
    SdkAd::Load2ShowRewardAd(PositionId, used);
}

int RewardAd::GetRewardAdTimes() {
    return SdkAd::GetRewardAdTimes();
}

void RewardAd::onAdReward() {
    std::function<void()> action = std::move(_rewardAction);
    _rewardAction = nullptr;
    // The reward settles the show; a failure arriving later finds no callback to run.
    _failAction = nullptr;
    if (action) action();
}

void RewardAd::onAdFailed() {
    std::function<void()> action = std::move(_failAction);
    _rewardAction = nullptr;
    _failAction = nullptr;
    if (action) action();
}

}  // namespace sdk::ad::position
