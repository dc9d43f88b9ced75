/*
 * Moves an advert through Idle, Loading, Loaded and Showing. LoadAd starts a countdown that Tick
 * brings to Loaded or, on failure, back to Idle. Show accepts a Loaded advert and hands the
 * overlay two callbacks, which lead to the reward and to Close. An advert stays in AdNetwork's
 * live list from construction to destruction.
 */
#include "engine/platform/Advert.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"

namespace engine {

Advert::Advert(Format format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {
    AdNetwork::Live().push_back(this);
}

// The overlay's callbacks capture this advert, so an overlay that is still open must forget them
// before the advert is gone.
Advert::~Advert() {
    auto& live = AdNetwork::Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (AdOverlay* overlay = overlay_.get()) overlay->Detach();
}

void Advert::Fire(const std::function<void()>& event) {
    if (event) event();
}

void Advert::LoadAd(const AdRequest&) {
    if (state_ == State::Loading || state_ == State::Showing) return;
    state_ = State::Loading;
    loadLeft_ = AdNetwork::settings().loadSeconds;
}

void Advert::Tick(double seconds) {
    if (state_ != State::Loading) return;
    loadLeft_ -= seconds;
    if (loadLeft_ > 0) return;
    std::string reason;
    if (!AdNetwork::settings().available)
        reason = "no fill: adverts are switched off";
    else if (unitId_.empty())
        reason = "no ad unit id";
    if (reason.empty()) {
        // The state changes before the event fires, so an onLoaded handler can call Show straight
        // away.
        state_ = State::Loaded;
        Fire(onLoaded);
        return;
    }
    state_ = State::Idle;
    if (onFailedToLoad) onFailedToLoad(reason);
}

void Advert::Abandon() {
    state_ = State::Idle;
    if (AdOverlay* overlay = overlay_.get()) overlay->Detach();
    overlay_.reset();
}

bool Advert::Show() {
    if (state_ != State::Loaded) return false;
    state_ = State::Showing;
    rewardPaid_ = false;
    // In instant mode the whole show runs inside this call: onOpened, the reward for a rewarded
    // video, then onClosed, all before Show answers true.
    if (AdNetwork::settings().instant) {
        Fire(onOpened);
        WatchedToTheEnd();
        Close();
        return true;
    }
    overlay_ = AdOverlay::Open(format_ == Format::RewardedVideo, AdNetwork::settings().watchSeconds,
                               {[this] { WatchedToTheEnd(); }, [this] { Close(); }});
    Fire(onOpened);
    return true;
}

void Advert::WatchedToTheEnd() {
    if (state_ != State::Showing || format_ != Format::RewardedVideo || rewardPaid_) return;
    rewardPaid_ = true;
    if (onRewarded) onRewarded("coins", 1);
}

void Advert::Close() {
    if (state_ != State::Showing) return;
    // Leaving Showing first makes a repeated Close return early and lets an onClosed handler load
    // the next advert.
    state_ = State::Idle;
    if (AdOverlay* overlay = overlay_.get()) overlay->Detach();
    overlay_.reset();
    Fire(onClosed);
}

RewardedVideoAd& RewardedVideoAd::Instance() {
    static RewardedVideoAd instance;
    return instance;
}

void RewardedVideoAd::LoadAd(const AdRequest& request, std::string unitId) {
    if (state() == State::Loading || state() == State::Showing) return;
    SetUnitId(std::move(unitId));
    Advert::LoadAd(request);
}

}  // namespace engine
