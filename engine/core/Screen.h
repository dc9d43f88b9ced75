#pragma once

namespace engine {

// The size of the drawing surface in pixels (the window, or the simulated screen when headless).
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool f) { fullScreen_ = f; }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
