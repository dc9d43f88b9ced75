/*
 * Owns the interstitial and the handlers of the shared rewarded video, and turns their events into
 * static flags. Awake picks the one living Instance and installs the handlers, Start makes the
 * first requests, and OnDestroy undoes both. A reward travels in steps: VideoGoster notes the
 * owner, the rewarded handler raises `videoReveded`, and a consumer's poll takes it through OdulAl
 * and pays. New loads are requested from the event handlers, so a video is on its way again after
 * a reward, a failure or a close.
 */
#include "meta/ReklamStart.h"

#include "account/pay/CoinBalance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Advert.h"
#include "engine/platform/Preferences.h"
#include "meta/PrefKeys.h"

ReklamStart* ReklamStart::Instance = nullptr;
std::unique_ptr<engine::InterstitialAd> ReklamStart::interstitial;
int ReklamStart::FullScrean_int = 0;
bool ReklamStart::videoReveded = false;
const void* ReklamStart::videoIsteyen = nullptr;

void ReklamStart::Awake() {
    // A duplicate leaves before it touches the handlers, so those of the first object stay in
    // place.
    if (Instance && Instance != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    auto& video = engine::RewardedVideoAd::Instance();
    // The handlers capture `this` while the video object is shared, so OnDestroy has to clear
    // them.
    video.onRewarded = [this](const std::string&, double) { HandleRewardBasedVideoRewarded(); };
    video.onFailedToLoad = [this](const std::string& reason) { HandleRewardBasedVideoFailedToLoad(reason); };
    video.onClosed = [this] { HandleRewardBasedVideoClosed(); };
    video.onLoaded = [this] { failureLogged_ = false; };
}

void ReklamStart::Start() {
    if (Instance != this) return;
    // Nothing else in the game asks for the first interstitial, so the new Instance requests it (in
    // Start, once the scene has set the ad-unit identifiers).
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void ReklamStart::OnDestroy() {
    // A duplicate being destroyed must not clear the handlers and the interstitial of the living
    // Instance.
    if (Instance != this) return;
    Instance = nullptr;
    auto& video = engine::RewardedVideoAd::Instance();
    video.onRewarded = nullptr;
    video.onFailedToLoad = nullptr;
    video.onClosed = nullptr;
    video.onLoaded = nullptr;
    interstitial.reset();
}

void ReklamStart::RequestInterstitial() {
    interstitial = std::make_unique<engine::InterstitialAd>(FullScrean_Android);
    // Both handlers are set before LoadAd, so an early result finds them.
    interstitial->onClosed = [this] { HandleOnAdClosed(); };
    interstitial->onFailedToLoad = [](const std::string& reason) {
        engine::Log::Warning("ReklamStart: the interstitial did not load (" + reason +
                             "); the next win tries again");
    };
    interstitial->LoadAd(engine::AdRequest{});
}

void ReklamStart::RequestRewardBasedVideo() {
    engine::RewardedVideoAd::Instance().LoadAd(engine::AdRequest{}, Video_Android);
}

bool ReklamStart::Fullscrean_show() {
    if (!interstitial) return false;
    if (!interstitial->IsLoaded()) {
        // A failed load is not retried by the network; the win that wanted it asks again.
        if (interstitial->state() == engine::Advert::State::Idle) interstitial->LoadAd(engine::AdRequest{});
        return false;
    }
    return interstitial->Show();
}

bool ReklamStart::VideoHazir() {
    return engine::RewardedVideoAd::Instance().IsLoaded();
}

bool ReklamStart::VideoGoster(const void* owner) {
    if (!engine::RewardedVideoAd::Instance().IsLoaded()) return false;
    // Noted before Show, so the reward finds its owner however soon it arrives.
    videoIsteyen = owner;
    return engine::RewardedVideoAd::Instance().Show();
}

void ReklamStart::Birak(const void* consumer) {
    if (consumer && videoIsteyen == consumer) videoIsteyen = nullptr;
}

float ReklamStart::ParaKaydet(float para) {
    // A refused credit answers the stored balance unchanged.
    return UserLogin::CoinBalance::Credit(para, "a reward").value_or(UserLogin::CoinBalance::Read());
}

bool ReklamStart::OdulAl(const void* consumer) {
    // A reward owned by another consumer is left pending for it; with no owner, the first to ask
    // gets it.
    if (!videoReveded || (videoIsteyen && videoIsteyen != consumer)) return false;
    videoReveded = false;
    videoIsteyen = nullptr;
    return true;
}

void ReklamStart::HandleRewardBasedVideoRewarded() {
    // No coins are paid here; the flag waits for a consumer's poll.
    videoReveded = true;
    RequestRewardBasedVideo();
}

void ReklamStart::HandleRewardBasedVideoFailedToLoad(const std::string& reason) {
    // Logged once per run of failures, so a network without fill does not flood the log.
    if (!failureLogged_) engine::Log::Warning("ReklamStart: no rewarded video (" + reason + ")");
    failureLogged_ = true;
    RequestRewardBasedVideo();
}

void ReklamStart::HandleRewardBasedVideoClosed() {
    RequestRewardBasedVideo();
}

void ReklamStart::HandleOnAdClosed() {
    if (interstitial) interstitial->LoadAd(engine::AdRequest{});
}
