/*
 * Computes the largest 16:9 area that fits a window and maps points between window, screen and
 * design coordinates.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight) {
    // A size of at least 1 keeps the scale above zero.
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    // The tighter side decides: 1280x1024 gives min(0.667, 0.948), so the picture is 1280x720 with
    // bars of 152 above and below.
    scale_ = std::min(w / kDesignWidth, h / kDesignHeight);
    // Whole pixels keep the picture edge sharp and the bars even.
    float vw = std::round(kDesignWidth * scale_);
    float vh = std::round(kDesignHeight * scale_);
    viewport_ = {std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
    // Taken again from the rounded width, so that it matches the viewport.
    scale_ = vw / kDesignWidth;
}

Vector2 Letterbox::WindowToScreen(Vector2 p) const {
    // In that 1280x1024 window, (100, 200) becomes (100, 672). Points on the bars fall outside the
    // picture's range and are not clamped.
    return {p.x - viewport_.x, viewport_.h - (p.y - viewport_.y)};
}

Vector2 Letterbox::ScreenToWindow(Vector2 p) const {
    return {p.x + viewport_.x, viewport_.y + viewport_.h - p.y};
}

Vector2 Letterbox::ScreenToDesign(Vector2 p, float screenWidth, float screenHeight) {
    // Avoids dividing by zero while the picture area has no size.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    return {p.x * kDesignWidth / screenWidth, (screenHeight - p.y) * kDesignHeight / screenHeight};
}

Vector2 Letterbox::DesignToScreen(Vector2 d, float screenWidth, float screenHeight) {
    return {d.x * screenWidth / kDesignWidth, screenHeight - d.y * screenHeight / kDesignHeight};
}

Vector2 Letterbox::DesignToWindow(Vector2 d) const {
    return {viewport_.x + d.x * viewport_.w / kDesignWidth, viewport_.y + d.y * viewport_.h / kDesignHeight};
}

}  // namespace engine
