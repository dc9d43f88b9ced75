#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's input: pointer, touches, keys, wheel and typed text. The InputModule turns the raw events
// queued since the last frame into this state at the start of each frame; it stays the same for the
// whole frame.
//
// Screen positions are pixels with the origin at the bottom-left (a window converts its top-left
// coordinates with y = Screen::height() - windowY).
//
// The mouse is the first finger (the default, as on desktop): a press begins touch 0, moving with the
// button held moves it (Stationary in a frame it did not move), release ends it. The press is then NOT
// also a mouse-button press: GetMouseButtonDown/GetMouseButton/GetMouseButtonUp answer false for it, so
// code reading both reacts once. With SetMouseActsAsTouch(false) the pointer is a plain mouse button 0
// and there are no touches. mousePosition() follows the pointer in both modes.
//
// Events are applied in order; one that would undo a change made earlier in the same frame (the release
// of a press that began this frame, a second press) waits for the next frame, so every phase is seen.
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    // The touch at `index` (0 .. touchCount()-1); out of range logs an error and answers an Ended touch.
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    // GetKeyDown for one reader only: the first caller in a frame takes the press (true), later callers in
    // the same frame see false. The back key uses it, so one press closes one thing.
    static bool TakeKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Wheel steps this frame in y (positive = away from the user).
    static Vector2 mouseScrollDelta();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    static bool mouseActsAsTouch();
    static void SetMouseActsAsTouch(bool actsAsTouch);

    // --- raw events, from the window or from scripted input; applied at the next CollectInput ---
    static void QueuePointerDown(Vector2 screen);
    static void QueuePointerMove(Vector2 screen);
    static void QueuePointerUp(Vector2 screen);
    static void QueueWheel(float steps);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string utf8);

    // The UI sees every pointer phase change (Began, Moved, Ended) before the world does. When it answers
    // true for a Began, that press is the UI's: until it ends it is hidden from touchCount/GetTouch and
    // the mouse-button queries. An empty function removes the consumer.
    static void SetPointerConsumer(std::function<bool(const Touch&)> consumer);

    // Forgets all state and queued events (a new World starts clean); the consumer stays.
    static void Reset();

  private:
    friend class InputModule;

    struct PointerDown {
        Vector2 at;
    };
    struct PointerMove {
        Vector2 at;
    };
    struct PointerUp {
        Vector2 at;
    };
    struct Wheel {
        float steps;
    };
    struct Key {
        KeyCode key;
        bool down;
    };
    struct Text {
        std::string utf8;
    };
    using Event = std::variant<PointerDown, PointerMove, PointerUp, Wheel, Key, Text>;

    // Called by the InputModule at the start of each frame.
    static void BeginFrame();
    static void ApplyQueuedEvents();
    // Applies one event; false when it has to wait for the next frame.
    static bool Apply(const Event& event);
    static bool Apply(const PointerDown& e);
    static bool Apply(const PointerMove& e);
    static bool Apply(const PointerUp& e);
    static bool Apply(const Key& e);
    static void Notify(const Touch& touch);

    static inline std::deque<Event> queue_;
    static inline std::function<bool(const Touch&)> consumer_;
    static inline bool actsAsTouch_ = true;

    static inline Vector2 pointer_{};
    static inline bool pressed_ = false;
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline bool consumed_ = false;  // the current (or just ended) press belongs to the UI
    static inline bool touchLive_ = false;
    static inline Touch touch_{};

    static inline std::set<KeyCode> keysHeld_, keysDown_, keysUp_, keysTaken_;
    static inline float wheel_ = 0;
    static inline std::string text_;
};

}  // namespace engine
