#pragma once

struct SDL_Window;

namespace engine {

// What the windowing system itself says about a window, where SDL's own figures can differ: after a
// fullscreen request that no window manager carried out, SDL reports the display's size while the
// window keeps its old one. Kept apart so that the X11 headers' macros stay out of the engine.
class NativeWindow {
  public:
    // The window's size as the X server has it; false when it cannot be asked (not X11).
    static bool Size(SDL_Window* window, int& width, int& height);
};

}  // namespace engine
