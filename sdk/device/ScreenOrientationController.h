#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "sdk/device/ScreenOrientation.h"

namespace sdk {

// Switches between portrait and landscape at run time, adapts the UI content scaler's design
// resolution to the new orientation, and tells the caller once the screen has turned (or after 31
// frames when it never does). Lives on the persistent object "ScreenOrientationController".
class ScreenOrientationController : public engine::Component {
  public:
    static constexpr int kMaxWaitFrames = 31;

    static ScreenOrientationController* Instance();
    void SwitchOrientation(ScreenOrientation orientation, std::function<void()> complete);

    // The orientation last asked for (at start: landscape-left for a wide screen, else portrait).
    static ScreenOrientation CurrentOrientation();
    // Resizes the real window when the orientation turns; headless there is none, and only the
    // simulated screen size changes. The app wires it to its window.
    static void SetWindowResizer(std::function<void(int width, int height)> resizer);

    void Update() override;
    void OnDestroy() override;

  private:
    // What the engine does when asked for an orientation: a turn between the portrait and the
    // landscape family swaps the screen's width and height.
    static void ApplyOrientation(ScreenOrientation orientation);

    static inline ScreenOrientationController* _instance = nullptr;
    std::function<void()> _complete;
    bool _waitComplete = false;
    int _width = 0;
    int _frame = 0;
};

}  // namespace sdk
