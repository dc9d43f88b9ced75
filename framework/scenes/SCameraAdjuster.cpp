/*
 * Publishes one adjuster through a function-local static reference and keeps its shrink factor
 * current. Awake computes the factor, Update repeats that only when the screen size differs from
 * the stored one, and each recompute ends by notifying the listener.
 */
#include "framework/scenes/SCameraAdjuster.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"

namespace {
engine::Ref<SCameraAdjuster>& Instance() {
    static engine::Ref<SCameraAdjuster> instance;
    return instance;
}
}  // namespace

SCameraAdjuster* SCameraAdjuster::instance() {
    return Instance().get();
}

float SCameraAdjuster::ComputeFixScale(int screenWidth, int screenHeight, float designWidth,
                                       float designHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || designWidth <= 0 || designHeight <= 0) return 1;
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With the 1920x1080 design, a 1080x1920 screen gives 0.5625 / 1.778 = about 0.316; 2400x1080
    // gives 1.25, which is capped at 1.
    return std::min(1.0f, screenAspect / (designWidth / designHeight));
}

void SCameraAdjuster::Awake() {
    Instance() = this;
    Recompute();
}

void SCameraAdjuster::Update() {
    if (engine::Screen::width() != lastWidth_ || engine::Screen::height() != lastHeight_) Recompute();
}

void SCameraAdjuster::OnDestroy() {
    // An adjuster that has since been replaced must not clear its successor.
    if (Instance().get() == this) Instance() = nullptr;
}

void SCameraAdjuster::Recompute() {
    lastWidth_ = engine::Screen::width();
    lastHeight_ = engine::Screen::height();
    fixScale_ = ComputeFixScale(lastWidth_, lastHeight_, designWidth, designHeight);
    listener.EmitEvent(SCameraEvent::FieldOfViewUpdate);
}
