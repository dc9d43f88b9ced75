#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// An app-open advert: PreShow asks the filters and loads; CheckShow shows only after a loading PreShow.
class OpenAd : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override;
    OpenAd& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(std::move(filters));
        return *this;
    }
    bool PreShow();
    bool CheckShow(std::function<void()> closeAction, AdEvent* event = nullptr);
    void onAdClosed() override;

  private:
    bool _hasLoadOpen = false;
    std::function<void()> _closeAction;
};

}  // namespace sdk::ad::position
