/*
 * Implements what all placements share: show requests go out through SdkAd, and host events come
 * back through the action registered in the constructor. OnAdEvent drops events for other
 * positions and queues the rest for the main thread, where HandleEvent tells the listeners and
 * then runs the matching virtual hook. _canCallBack is the gate between the two directions: a show
 * opens it, a failure or close event shuts it, and most events are ignored while it is shut. The
 * daily count lives in memory and is written to the preferences at each change.
 */
#include "sdk/ad/position/AdPosition.h"

#include <algorithm>
#include <exception>

#include "sdk/ad/SdkAd.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/TextForm.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/SdkConst.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace sdk::ad::position {
using bridge::ForceLog;
using bridge::SdkLog;
using bridge::TextForm;
using UserLogin::PlayerPrefsMgr;

// Name is declared before _key and so is initialised first; _key reads the member because the
// parameter has been moved from. A placement named "home" counts under "Daily_Count_home".
AdPosition::AdPosition(std::string name, int positionId)
    : PositionId(positionId),
      Name(std::move(name)),
      _key(std::string(Prefix) + Name),
      alive_(std::make_shared<AdPosition*>(this)) {
    dailyCount_ = PlayerPrefsMgr::GetInt(_key, 0);
    // Kept in a member because the destructor must hand the same action back to removeAction.
    _onAction = bridge::SdkAction::OnAction(
        [this](const std::string& key, int intValue, const std::string&) { OnAdEvent(key, intValue); });
    Sdk::addAction(_onAction);
}

AdPosition::~AdPosition() {
    // The bridge outlives the placement here; it must not call back into a destroyed object.
    Sdk::removeAction(_onAction);
}

// Null entries are dropped here, which lets the loops over AdFilters call each filter without a
// check. Repeated calls append, and the order of adding is the order of asking.
AdPosition& AdPosition::AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
    if (!AdFilters) AdFilters.emplace();
    for (auto& filter : filters)
        if (filter) AdFilters->push_back(std::move(filter));
    return *this;
}

void AdPosition::AddAdListener(const AdAction& action) {
    _adActions.push_back(action);
}

void AdPosition::RemoveAdListener(const AdAction& action) {
    // Only the first equal entry goes, so a listener added twice must be removed twice. An unknown
    // one is ignored.
    auto it = std::find(_adActions.begin(), _adActions.end(), action);
    if (it != _adActions.end()) _adActions.erase(it);
}

void AdPosition::LoadAd() {
    SdkAd::LoadAd(PositionId);
}

bool AdPosition::HadCache() {
    return SdkAd::HadCache(PositionId);
}

bool AdPosition::CheckFilter4Show() {
    if (!AdFilters) return true;
    for (auto& filter : *AdFilters)
        if (!filter->Filter(*this)) return false;
    return true;
}

void AdPosition::OnNewDay() {
    dailyCount_ = 0;
    PlayerPrefsMgr::SetInt(_key, dailyCount_);
    if (AdFilters)
        for (auto& filter : *AdFilters) filter->Reset();
}

// The count is raised and stored before the filters hear of the show, so a filter reading
// dailyCount() in OnShow sees the new value: after two shows, the next one reports 3.
void AdPosition::onAdShow() {
    dailyCount_ += 1;
    PlayerPrefsMgr::SetInt(_key, dailyCount_);
    if (AdFilters)
        for (auto& filter : *AdFilters) filter->OnShow(*this);
}

bool AdPosition::ShowKeepingClose(bool allowed, AdEvent* event, bool (*show)(int, const AdEvent*),
                                  std::function<void()> closeAction, std::function<void()>& keptClose) {
    AdEvent local;
    // A refused show never reaches PrepareEvent, so the caller's event stays unchanged.
    AdEvent* used = allowed ? PrepareEvent(event, local) : nullptr;
    // Set before the show: a network that answers at once already calls back.
    _canCallBack = used != nullptr;
    if (_canCallBack && !show(PositionId, used)) _canCallBack = false;
    // Without a yes from the host, closeAction is dropped and keptClose keeps what it held.
    if (_canCallBack) keptClose = std::move(closeAction);
    return _canCallBack;
}

AdEvent* AdPosition::PrepareEvent(AdEvent* event, AdEvent& local) {
    // The result may point at `local`, so the caller must keep that object alive until the request
    // is sent. A caller's own event is changed in place by Put1.
    AdEvent* used = event ? event : &local;
    used->Put1(Name);
    if (used->HasDuplicateKey()) {
        SdkLog::LogError(ForceLog{}, LogTag(), "the advert event carries the key \"", *used->duplicateKey(),
                         "\" twice; nothing is shown");
        return nullptr;
    }
    return used;
}

void AdPosition::OnAdEvent(const std::string& key, int intValue) {
    if (intValue != PositionId) return;
    // Host events may arrive on any thread; placement state only changes on the main thread.
    std::weak_ptr<AdPosition*> alive = alive_;
    // The key is copied into the task because the reference may be gone by the time it runs. The
    // weak pointer turns the task into a no-op once the placement is destroyed.
    bridge::Loom::QueueOnMainThread([alive, key] {
        if (auto self = alive.lock()) (*self)->HandleEvent(key);
    });
}

void AdPosition::Tell(AdType type) {
    // Iterates over a copy, so a listener may add or remove listeners while it runs; such changes
    // count from the next event on.
    const std::vector<AdAction> listeners = _adActions;
    for (const auto& listener : listeners) {
        // The try sits inside the loop so that one throwing listener doesn't keep the others from
        // being told.
        try {
            listener(PositionId, type);
        } catch (const std::exception& e) {
            SdkLog::LogError(ForceLog{}, LogTag(), "an advert listener failed: ", e.what());
        } catch (...) {
            SdkLog::LogError(ForceLog{}, LogTag(), "an advert listener failed");
        }
    }
}

// The call through the member pointer is virtual, so &AdPosition::onAdClosed reaches the override
// of a derived class. Exceptions end here, and HandleEvent goes on to its remaining steps.
void AdPosition::RunGuarded(void (AdPosition::*operation)(), const char* what) {
    try {
        (this->*operation)();
    } catch (const std::exception& e) {
        SdkLog::LogError(ForceLog{}, LogTag(), what, " failed: ", e.what());
    } catch (...) {
        SdkLog::LogError(ForceLog{}, LogTag(), what, " failed");
    }
}

void AdPosition::HandleEvent(const std::string& key) {
    // Keys match in any letter case, and a key that fits no branch is ignored.
    auto is = [&key](const char* eventKey) { return TextForm::EqualsIgnoreCase(key, eventKey); };
    if (is(SdkConst::AD_ON_AD_LOADED)) {
        // Loading can finish before any show was asked for, so this event isn't tied to
        // _canCallBack.
        RunGuarded(&AdPosition::onAdLoaded, "onAdLoaded");
    } else if (is(SdkConst::AD_ON_AD_FAILED)) {
        if (!_canCallBack) return;
        Tell(AdType::AdFail);
        RunGuarded(&AdPosition::onAdFailed, "onAdFailed");
        _canCallBack = false;
    } else if (is(SdkConst::AD_ON_AD_EXPANDED)) {
        RunGuarded(&AdPosition::onAdExpanded, "onAdExpanded");
    } else if (is(SdkConst::AD_ON_AD_COLLAPSED)) {
        RunGuarded(&AdPosition::onAdCollapsed, "onAdCollapsed");
    } else if (is(SdkConst::AD_ON_AD_VIDEO_STARTED)) {
        if (_canCallBack) RunGuarded(&AdPosition::onAdVideoStarted, "onAdVideoStarted");
    } else if (is(SdkConst::AD_ON_AD_VIDEO_COMPLETE)) {
        if (_canCallBack) RunGuarded(&AdPosition::onAdVideoComplete, "onAdVideoComplete");
    } else if (is(SdkConst::AD_ON_AD_SHOW)) {
        if (!_canCallBack) return;
        Tell(AdType::AdShow);
        RunGuarded(&AdPosition::onAdShow, "onAdShow");
    } else if (is(SdkConst::AD_ON_AD_CLICKED)) {
        if (!_canCallBack) return;
        Tell(AdType::AdClick);
        RunGuarded(&AdPosition::onAdClicked, "onAdClicked");
    } else if (is(SdkConst::AD_ON_AD_CLOSED)) {
        if (!_canCallBack) return;
        Tell(AdType::AdClose);
        RunGuarded(&AdPosition::onAdClosed, "onAdClosed");
        _canCallBack = false;
    } else if (is(SdkConst::AD_ON_AD_REWARD_VERIFY)) {
        if (!_canCallBack) return;
        // The gate stays open after a reward, so the close event that follows still gets through.
        Tell(AdType::AdReward);
        RunGuarded(&AdPosition::onAdReward, "onAdReward");
    }
}

}  // namespace sdk::ad::position
