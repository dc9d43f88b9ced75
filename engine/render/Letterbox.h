#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

// Fits the 16:9 picture into a window of any size with bars on the long side, and converts between
// window pixels (origin top-left, y down, as SDL reports them), screen pixels (the picture area,
// origin bottom-left, y up, as Input and Camera use them) and UI design units (1920x1080, y down).
class Letterbox {
  public:
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;

    Letterbox() = default;
    Letterbox(int windowWidth, int windowHeight);

    // The picture area inside the window, in window pixels.
    const DrawRect& viewport() const { return viewport_; }
    // Window pixels per design unit.
    float scale() const { return scale_; }

    Vector2 WindowToScreen(Vector2 windowPixel) const;
    Vector2 ScreenToWindow(Vector2 screenPixel) const;
    // Design units for a screen point, for a picture area of `screenWidth` x `screenHeight` pixels.
    static Vector2 ScreenToDesign(Vector2 screenPixel, float screenWidth, float screenHeight);
    static Vector2 DesignToScreen(Vector2 design, float screenWidth, float screenHeight);
    Vector2 DesignToWindow(Vector2 design) const;

  private:
    DrawRect viewport_{0, 0, 1280, 720};
    float scale_ = 1280.0f / kDesignWidth;
};

}  // namespace engine
