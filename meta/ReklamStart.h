#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class InterstitialAd;
}

// The game's own advert object, living for the whole run: it holds the interstitial offered after won
// battles and the rewarded video, and the flags its consumers poll. A second copy destroys itself.
class ReklamStart : public engine::Component {
  public:
    static constexpr float kOdul = 250;

    static ReklamStart* Instance;
    // Ad-unit identifiers (settings of the scene).
    std::string FullScrean_Android;
    std::string Video_Android;

    static std::unique_ptr<engine::InterstitialAd> interstitial;
    // Wins since the last interstitial shown.
    static int FullScrean_int;
    // A rewarded video was watched and its reward is not paid yet; the consumer that sees it first
    // clears it and pays.
    static bool videoReveded;
    // The consumer the next reward belongs to; null for any.
    static const void* videoIsteyen;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // Shows the interstitial when one is loaded.
    static bool Fullscrean_show();
    // Starts the rewarded video when one is loaded (the watch-video buttons); its reward goes to
    // `owner`, the consumer whose button started it (any consumer when null).
    static bool VideoGoster(const void* owner = nullptr);
    static bool VideoHazir();
    // Adds `para` to the stored coins and answers the new balance.
    static float ParaKaydet(float para);
    // Takes the pending reward for `consumer`: true once per watched video, for the consumer that
    // started it, or for whichever asks first when nobody (or a consumer now gone) started it.
    static bool OdulAl(const void* consumer);
    // A consumer going away gives up the reward of the video it started.
    static void Birak(const void* consumer);

  private:
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& reason);
    void HandleRewardBasedVideoClosed();
    void HandleOnAdClosed();
    bool failureLogged_ = false;
};
