#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

// What the world is seen through this frame: the main camera's view and background.
struct FrameView {
    Color background = Color(0.19f, 0.30f, 0.47f, 1);
    Vector2 cameraPosition;
    float orthographicSize = 5;  // half the view height in world units
};

// Turns a sorted draw list into pixels. The SDL back-end draws into the window; the null back-end
// draws nothing and only counts, so headless runs and tests cost nothing.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(const FrameView& view) = 0;
    virtual void Draw(const DrawList& sorted) = 0;
    // Shows the frame; with a non-empty path the picture is first written there as PNG.
    virtual bool EndFrame(const std::string& screenshotPath = {}) = 0;
    virtual bool IsNull() const { return false; }
};

}  // namespace engine
