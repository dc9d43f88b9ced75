#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ad/AdAction.h"
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/IAdFilter.h"
#include "sdk/bridge/SdkAction.h"

namespace sdk::ad::position {

// A named advert placement bound to a position number the host knows. It turns show requests into
// protocol requests, takes the host's advert events for its own position (moved to the main thread),
// tells its listeners, counts shows per day and asks its filters whether a show may happen now.
class AdPosition {
  public:
    static constexpr const char* Prefix = "Daily_Count_";

    AdPosition(std::string name, int positionId);
    virtual ~AdPosition();
    AdPosition(const AdPosition&) = delete;
    AdPosition& operator=(const AdPosition&) = delete;

    int PositionId;
    std::string Name;

    // The placement's log prefix, "[Type,name:N,pId:P]".
    virtual std::string LogTag() const = 0;
    virtual void onAdLoaded() {}
    virtual void onAdFailed() {}
    virtual void onAdExpanded() {}
    virtual void onAdCollapsed() {}
    virtual void onAdVideoStarted() {}
    virtual void onAdVideoComplete() {}
    // Counts the show and tells every filter.
    virtual void onAdShow();
    virtual void onAdClicked() {}
    virtual void onAdClosed() {}
    virtual void onAdReward() {}

    AdPosition& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters);
    void AddAdListener(const AdAction& action);
    void RemoveAdListener(const AdAction& action);
    void setCanCallBack(bool can) { _canCallBack = can; }
    bool canCallBack() const { return _canCallBack; }
    void LoadAd();
    bool HadCache();
    // True when no filter refuses; the first refusal ends the check.
    bool CheckFilter4Show();
    // A new calendar day: the show count starts again and every filter resets.
    void OnNewDay();
    int dailyCount() const { return dailyCount_; }

  protected:
    // The event to send: the caller's or `local`, with the placement's name put first under
    // "ext_key1". Nothing (and an error line) when the event carries a key twice.
    AdEvent* PrepareEvent(AdEvent* event, AdEvent& local);
    // The show step of the full-screen placements: when `allowed`, prepares the event and asks `show`.
    // Whether the placement may call back follows the answer; on success `closeAction` goes to `keptClose`.
    bool ShowKeepingClose(bool allowed, AdEvent* event, bool (*show)(int, const AdEvent*),
                          std::function<void()> closeAction, std::function<void()>& keptClose);

    std::string _key;
    std::optional<std::vector<std::shared_ptr<IAdFilter>>> AdFilters;
    bool _canCallBack = false;

  private:
    void OnAdEvent(const std::string& key, int intValue);
    void HandleEvent(const std::string& key);
    void Tell(AdType type);
    void RunGuarded(void (AdPosition::*operation)(), const char* what);

    bridge::SdkAction::OnAction _onAction;
    std::vector<AdAction> _adActions;
    int dailyCount_ = 0;
    // Queued event handling runs only while the placement still exists.
    std::shared_ptr<AdPosition*> alive_;
};

}  // namespace sdk::ad::position
