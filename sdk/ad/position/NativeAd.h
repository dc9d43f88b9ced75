#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// A native advert shown in a frame of the screen; the frame is sent only when it changed.
class NativeAd : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override;
    NativeAd& AddAdFilter(std::vector<std::shared_ptr<IAdFilter>> filters) {
        AdPosition::AddAdFilter(std::move(filters));
        return *this;
    }
    bool PreShow();
    void Load2Show(AdEvent* event = nullptr);
    void SetVisible(bool visible);
    void updateXyWh(int x, int y, int w, int h);
    void CloseAd();
    bool HasVisible() const { return _hasVisible; }
    bool IsFillView();

  private:
    void SendFrame();

    bool _hasVisible = false;
    int _x = 0;
    int _y = 0;
    int _w = 0;
    int _h = 0;
    bool _change = true;
};

}  // namespace sdk::ad::position
