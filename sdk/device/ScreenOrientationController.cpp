/*
 * Changes the screen's orientation by swapping its width and height, then reports completion from
 * a later frame. SwitchOrientation records the old width, applies the orientation and adapts the
 * UI design resolution; Update watches the width and calls the callback. The last orientation
 * asked for is remembered apart from the component, so it outlives the instance.
 */
#include "sdk/device/ScreenOrientationController.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/fui/UIContentScaler.h"

namespace sdk {
namespace {

std::optional<ScreenOrientation>& AskedOrientation() {
    static std::optional<ScreenOrientation> orientation;
    return orientation;
}

std::function<void(int, int)>& WindowResizer() {
    static std::function<void(int, int)> resizer;
    return resizer;
}

bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

ScreenOrientationController* ScreenOrientationController::Instance() {
    if (_instance) return _instance;
    engine::GameObject* object = engine::GameObject::Create("ScreenOrientationController");
    engine::Object::DontDestroyOnLoad(object);
    _instance = object->AddComponent<ScreenOrientationController>();
    return _instance;
}

void ScreenOrientationController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

ScreenOrientation ScreenOrientationController::CurrentOrientation() {
    // A request wins over the window's real shape. Before the first request the shape decides, and
    // a square window counts as portrait.
    if (AskedOrientation()) return *AskedOrientation();
    return engine::Screen::width() > engine::Screen::height() ? ScreenOrientation::LandscapeLeft
                                                              : ScreenOrientation::Portrait;
}

void ScreenOrientationController::SetWindowResizer(std::function<void(int, int)> resizer) {
    WindowResizer() = std::move(resizer);
}

void ScreenOrientationController::ApplyOrientation(ScreenOrientation orientation) {
    AskedOrientation() = orientation;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Portrait asked of a 1280 x 720 screen swaps it to 720 x 1280. A square screen, a matching
    // shape and AutoRotation leave the size alone, though the request is still remembered.
    const bool turn = (IsLandscape(orientation) && w < h) || (IsPortrait(orientation) && w > h);
    if (!turn) return;
    engine::Screen::SetSize(h, w);
    if (WindowResizer()) WindowResizer()(h, w);
}

void ScreenOrientationController::SwitchOrientation(ScreenOrientation orientation,
                                                    std::function<void()> complete) {
    engine::fui::UIContentScaler* scaler = engine::fui::UIContentScaler::Find();
    if (!scaler) {
        // Without a scaler nothing is turned, and the callback runs inside this call instead of on
        // a later frame.
        if (complete) complete();
        engine::Log::Error("uiContentScaler == null");
        return;
    }
    _frame = 0;
    // A second switch before the first has completed replaces its callback, which is then never
    // called.
    _complete = std::move(complete);
    _waitComplete = true;
    // Must be read before ApplyOrientation, because Update recognises the turn by a width that
    // differs from this one.
    _width = engine::Screen::width();
    ApplyOrientation(orientation);
    const int hi = std::max(scaler->designResolutionX, scaler->designResolutionY);
    const int lo = std::min(scaler->designResolutionX, scaler->designResolutionY);
    if (orientation == ScreenOrientation::LandscapeLeft) {
        scaler->designResolutionX = hi;
        scaler->designResolutionY = lo;
    } else {
        scaler->designResolutionX = lo;
        scaler->designResolutionY = hi;
    }
    scaler->ApplyChange();
}

void ScreenOrientationController::Update() {
    if (!_waitComplete) return;
    _frame += 1;
    // The frame limit ends the wait when the width never changes, as when the screen already had
    // the right shape.
    if (engine::Screen::width() == _width && _frame < kMaxWaitFrames) return;
    _waitComplete = false;
    // The callback is moved out and the wait cleared before the call, so it may itself start
    // another switch without that request being overwritten.
    std::function<void()> complete = std::move(_complete);
    _complete = nullptr;
    if (complete) complete();
}

}  // namespace sdk
