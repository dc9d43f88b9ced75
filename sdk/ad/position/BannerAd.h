#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// A banner: requested once with its margins, then only shown and hidden; events are expected while
// it is visible.
class BannerAd : public AdPosition {
  public:
    BannerAd(std::string name, int positionId, bool isTop);

    std::string LogTag() const override;
    BannerAd& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(std::move(filters));
        return *this;
    }
    void setMargin(int left, int top, int right, int bottom);
    bool PreShow();
    void SetVisible(bool visible, AdEvent* event = nullptr);
    bool HasVisible() const { return _hasVisible; }

  private:
    bool _hasLoading = false;
    bool _hasVisible = false;
    bool _isTop;
    int _marginLeft = 0;
    int _marginRight = 0;
    int _marginTop = 0;
    int _marginBottom = 0;
};

}  // namespace sdk::ad::position
