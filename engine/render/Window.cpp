#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <malloc.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/FontCache.h"
#include "engine/render/NativeWindow.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// How long the window manager has to carry out a fullscreen request before it is checked.
constexpr uint64_t kFullscreenGraceMs = 400;

KeyCode ToKeyCode(SDL_Keycode key, Uint16 modifiers) {
    const bool control = (modifiers & KMOD_CTRL) != 0;
    if (control && key == SDLK_c) return KeyCode::Copy;
    if (control && key == SDLK_v) return KeyCode::Paste;
    if (control && key == SDLK_x) return KeyCode::Cut;
    if (control && key == SDLK_a) return KeyCode::SelectAll;
    if ((modifiers & KMOD_SHIFT) != 0) {
        switch (key) {
            case SDLK_LEFT:
                return KeyCode::SelectLeft;
            case SDLK_RIGHT:
                return KeyCode::SelectRight;
            case SDLK_HOME:
                return KeyCode::SelectHome;
            case SDLK_END:
                return KeyCode::SelectEnd;
            default:
                break;
        }
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}
constexpr int kKeptHeapTop = 32 << 20;
}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<Window> w(new Window());
    w->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A software GL driver frees and takes again a few megabytes at the top of the heap every frame;
    // keeping freed memory there spares the kernel unmapping those pages and faulting them back in
    // each frame. The peak use stays what it was.
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    w->rendererName_ = info.name ? info.name : "?";
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL2_image is not started here: it loads (and starts its PNG reader) with the first picture read or
    // written, which spares every window without one the loading of it and its codec libraries.
    SDL_StopTextInput();  // on only while a text field has focus
    w->UpdateScreenSize();
    Log::Info("window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
              ", renderer " + w->rendererName_ + (w->vsync_ ? ", vsync" : ", 60 fps cap"));
    return w;
}

// Also runs for a window that Open gave up on, hence the null checks. The renderer goes before the
// window it draws into, and the video subsystem goes last.
Window::~Window() {
    // Text textures die with the renderer; fonts are closed before TTF goes away.
    FontCache::Instance().Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Counts real pixels, which on a HiDPI display can be more than the window's size in points. The
// answer is 0 if SDL cannot tell.
int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when the display does not specify one, so that case falls back to 60
    // as well.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

Letterbox Window::letterbox() const {
    return Letterbox(pixelWidth(), pixelHeight());
}

// Runs every frame, so Screen::SetSize is called only when the whole-pixel size of the viewport
// has really changed.
void Window::UpdateScreenSize() {
    Letterbox box = letterbox();
    const int w = static_cast<int>(box.viewport().w), h = static_cast<int>(box.viewport().h);
    if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
}

// Scales points to output pixels, then lets the letterbox map them into the picture. In a window
// 1280 points wide with 2560 output pixels, x = 100 becomes 200 before the letterbox is applied.
// The lower bound of 1 avoids dividing by zero.
Vector2 Window::EventToScreen(int x, int y) const {
    // Event coordinates are in window points; the renderer may have more pixels (HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(pixelWidth()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(pixelHeight()) / static_cast<float>(std::max(wh, 1));
    return letterbox().WindowToScreen({x * sx, y * sy});
}

// Either form of fullscreen counts as full, because SDL's flags do not show the borderless one.
void Window::ToggleFullscreen() {
    const bool full =
        borderlessFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full) {
        LeaveFullscreen();
    } else {
        // The place and size are saved while still windowed; after the switch SDL would report the
        // fullscreen ones, and the borderless form could not be undone.
        SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
        SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        Screen::SetFullScreen(true);
        // The window manager acts on the request in its own time, so the result is checked by a
        // later PollEvents instead of here.
        fullscreenCheckAt_ = SDL_GetTicks64() + kFullscreenGraceMs;
    }
    UpdateScreenSize();
}

void Window::LeaveFullscreen() {
    // Cancels a check still pending, which would otherwise examine a window that is meant to be
    // windowed again.
    fullscreenCheckAt_ = 0;
    if (borderlessFullscreen_) {
        borderlessFullscreen_ = false;
        // SDL does not regard the borderless window as fullscreen, so border, size and position
        // are put back by hand.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
        SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    Screen::SetFullScreen(false);
}

void Window::CheckFullscreenTookEffect() {
    if (fullscreenCheckAt_ == 0 || SDL_GetTicks64() < fullscreenCheckAt_) return;
    // Cleared before the tests below, so each request is checked once, whatever the outcome.
    fullscreenCheckAt_ = 0;
    int sdlW = 0, sdlH = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window_, &sdlW, &sdlH);
    // SDL's idea of the size is compared with the native window's. If they agree, or the native
    // size cannot be read, nothing is changed.
    if (!NativeWindow::Size(window_, realW, realH) || (realW == sdlW && realH == sdlH)) return;
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
    Log::Info("window: the window manager did not make the window fullscreen (" + std::to_string(realW) +
              "x" + std::to_string(realH) + "); covering the display with a borderless window instead");
    // SDL's fullscreen state has to end first, since a fullscreen window does not take a new
    // border or size. Screen keeps reporting fullscreen throughout.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    borderlessFullscreen_ = true;
}

void Window::UpdateTextInput() {
    UISystem* ui = UISystem::Current();
    bool want = ui && ui->focused() && ui->focused()->WantsFocus();
    // SDL is told only about changes, so the per-frame call costs just the comparison while focus
    // stays put.
    if (want == textInputOn_) return;
    textInputOn_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::PollEvents() {
    UpdateTextInput();
    CheckFullscreenTookEffect();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerDown(EventToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerUp(EventToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                Input::QueuePointerMove(EventToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                float steps = e.wheel.preciseY;
                // A flipped wheel reports the opposite sign; negating it gives the same steps for
                // the same wheel direction on every system setting.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                Input::QueueWheel(steps);
                break;
            }
            case SDL_KEYDOWN:
                // Repeats are ignored here, or holding F11 would switch back and forth. The key is
                // still queued as input below.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                if (KeyCode k = ToKeyCode(e.key.keysym.sym, e.key.keysym.mod); k != KeyCode::None) {
                    // A held editing key repeats as fresh presses, as text fields expect.
                    if (e.key.repeat) Input::QueueKey(k, false);
                    Input::QueueKey(k, true);
                }
                break;
            case SDL_KEYUP:
                if (KeyCode k = ToKeyCode(e.key.keysym.sym, e.key.keysym.mod); k != KeyCode::None)
                    Input::QueueKey(k, false);
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
    // The picture is drawn into the renderer's output as it is now; the size the UI and the cameras read
    // follows it every frame, not only at a resize event: after a fullscreen switch the output can change
    // after the event that announced it (or with no event at all), and a stale size sends clicks to the
    // wrong buttons.
    UpdateScreenSize();
}

}  // namespace engine
