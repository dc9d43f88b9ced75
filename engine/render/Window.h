#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The game window and its SDL renderer. It turns window events into Input events (pointer positions
// converted to the letterboxed picture's screen pixels), toggles fullscreen on F11, quits the
// application when closed, and keeps Screen's size equal to the picture area.
class Window {
  public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool vsync = true;
        std::string title = "Volkaran";
    };

    // Opens the window, or answers nullptr with `error` filled (no display, no renderer).
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending window event; call once per frame before the frame runs.
    void PollEvents();
    void ToggleFullscreen();

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether presenting waits for the display (otherwise the frame pacer caps the rate).
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 when unknown).
    int refreshRate() const;
    const std::string& rendererName() const { return rendererName_; }
    // The renderer's output size in pixels and the letterbox inside it.
    int pixelWidth() const;
    int pixelHeight() const;
    Letterbox letterbox() const;

  private:
    Window() = default;
    void UpdateScreenSize();
    // Window coordinates of an event to screen pixels of the picture (origin bottom-left).
    Vector2 EventToScreen(int x, int y) const;
    void UpdateTextInput();
    // Some window managers (or none, as on a bare X server) ignore the fullscreen request while SDL
    // reports the display's size; the window then keeps its old size and the picture a corner of it.
    // A moment after the request the real size is checked, and the display is covered with a borderless
    // window instead when the request was not honoured.
    void CheckFullscreenTookEffect();
    void LeaveFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool textInputOn_ = false;
    std::string rendererName_;
    uint64_t fullscreenCheckAt_ = 0;  // SDL ticks at which to check the fullscreen request; 0: none due
    bool borderlessFullscreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowedRect_;
};

}  // namespace engine
