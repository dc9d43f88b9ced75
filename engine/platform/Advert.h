#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class AdOverlay;

// A request for an advert; the stand-in network needs nothing in it.
struct AdRequest {};

// One advert of the network stand-in and its events, all fired on the main thread: loaded, failed to
// load (with the reason), opened, closed and, for a rewarded video, rewarded.
class Advert {
  public:
    enum class Format { Interstitial, RewardedVideo };
    enum class State { Idle, Loading, Loaded, Showing };

    std::function<void()> onLoaded, onOpened, onClosed;
    std::function<void(const std::string& reason)> onFailedToLoad;
    std::function<void(const std::string& type, double amount)> onRewarded;

    Advert(Format format, std::string unitId);
    virtual ~Advert();
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    // Starts loading; ignored while a load runs or the advert shows.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }
    // Shows a loaded advert (answers false and does nothing otherwise). Once shown it must be loaded again.
    bool Show();
    State state() const { return state_; }
    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    // The overlay's calls: the countdown ran out; the player closed the advert.
    void WatchedToTheEnd();
    void Close();

  protected:
    void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }

  private:
    friend class AdNetwork;
    void Tick(double seconds);
    // Drops a running load or show without firing anything.
    void Abandon();
    void Fire(const std::function<void()>& event);

    Format format_;
    std::string unitId_;
    State state_ = State::Idle;
    double loadLeft_ = 0;
    bool rewardPaid_ = false;
    Ref<AdOverlay> overlay_;
};

// A full-screen advert between two screens of the game.
class InterstitialAd : public Advert {
  public:
    explicit InterstitialAd(std::string unitId) : Advert(Format::Interstitial, std::move(unitId)) {}
};

// The one rewarded video of the app: it pays a reward once watched to the end.
class RewardedVideoAd : public Advert {
  public:
    static RewardedVideoAd& Instance();
    // Loads the video of ad unit `unitId`.
    void LoadAd(const AdRequest& request, std::string unitId);

  private:
    RewardedVideoAd() : Advert(Format::RewardedVideo, "") {}
};

}  // namespace engine
