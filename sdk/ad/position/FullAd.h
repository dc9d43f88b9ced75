#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// A full-screen advert; the close callback runs when the advert closes.
class FullAd : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override;
    FullAd& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(std::move(filters));
        return *this;
    }
    bool PreShow(AdEvent* event = nullptr);
    // Asks the filters, then the host; true when the advert is being shown.
    bool CheckShow(std::function<void()> closeAction, AdEvent* event = nullptr);
    int GetFullAdTimes();
    void onAdClosed() override;

  private:
    std::function<void()> _closeAction;
};

}  // namespace sdk::ad::position
