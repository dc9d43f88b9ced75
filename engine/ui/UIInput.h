#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

// One pointer event as UI elements receive it; positions are in design units (1920x1080, y down).
struct PointerEventData {
    int pointerId = 0;      // 0 = the mouse / first finger
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where the current press began
    Vector2 delta;          // movement since the previous event of this press (drag)
    float scrollDelta = 0;  // wheel steps, positive = content moves up (wheel away from the user)
    bool dragging = false;  // the press moved far enough to count as a drag (no click follows)
    // Set by a handler to stop the event from bubbling further up the hierarchy.
    bool used = false;
};

// Which events a target wants; others bubble up to the nearest ancestor that handles them.
enum PointerEvents : uint32_t {
    kPointerNone = 0,
    kPointerDown = 1u << 0,    // OnPointerDown, OnPointerUp
    kPointerClick = 1u << 1,   // OnPointerClick: released over the pressed element without dragging
    kPointerDrag = 1u << 2,    // OnBeginDrag, OnDrag, OnEndDrag
    kPointerScroll = 1u << 3,  // OnScroll (mouse wheel)
    kPointerAll = 0xF,
};

// Editing keys a focused element receives (text arrives separately, as UTF-8).
enum class UIKey : uint8_t {
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Enter,
    Escape,
    Tab,
    Copy,
    Paste,
    Cut,
    SelectAll,
    SelectLeft,
    SelectRight,
    SelectHome,
    SelectEnd
};

// A screen-space element that takes pointer input.
//
// Components implement it (multiple inheritance next to Component). The UI system finds them on
// active objects under each Canvas: canvases by sort order, inside one canvas by hierarchy order
// (later siblings and children are on top, as they are drawn later). A press goes to the top-most
// element whose HitTest accepts the point (that element blocks everything below it, world included);
// each event then goes to the first element from there up the parent chain whose HandledEvents()
// include it. The world sees a press only when no UI element took it.
//
// Pointer targets outside the Canvas hierarchy (the UI package system) register a UIPointerSource.
class UIPointerTarget {
  public:
    virtual ~UIPointerTarget() = default;

    // True when the point (design units) lies on this element. Component targets default to their
    // UIRect's world rect, clipped by clipChildren ancestors.
    virtual bool HitTest(Vector2 designPoint) const = 0;
    // True when a hit on this element stops the pointer here (false lets it fall through to what is below).
    virtual bool BlocksPointer() const { return true; }
    virtual uint32_t HandledEvents() const { return kPointerAll; }
    // False while the element is disabled (a non-interactable button still blocks but does not react).
    virtual bool Interactable() const { return true; }

    virtual void OnPointerDown(PointerEventData& e) {}
    virtual void OnPointerUp(PointerEventData& e) {}
    virtual void OnPointerClick(PointerEventData& e) {}
    virtual void OnBeginDrag(PointerEventData& e) {}
    virtual void OnDrag(PointerEventData& e) {}
    virtual void OnEndDrag(PointerEventData& e) {}
    virtual void OnScroll(PointerEventData& e) {}
    // Keyboard focus (text input): the system calls these when focus moves to or away from the element.
    virtual bool WantsFocus() const { return false; }
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
    // Typed text (UTF-8, one or more characters) and editing keys, delivered only while focused.
    virtual void OnTextInput(std::string_view utf8) {}
    virtual void OnKey(UIKey key) {}
    // A press that lands on the element's parent chain bubbles to this: the nearest handling ancestor.
    // For targets outside the component hierarchy: the next target up their own tree, or nullptr.
    virtual UIPointerTarget* ParentTarget() const { return nullptr; }
};

// A tree of pointer targets not made of components (the UI package system's roots), placed among the
// canvases by `PointerLayer()` (compared with Canvas::sortingOrder; on a tie the source is on top).
class UIPointerSource {
  public:
    virtual ~UIPointerSource() = default;
    virtual int PointerLayer() const = 0;
    // The top-most target under the point that blocks the pointer, or nullptr.
    virtual UIPointerTarget* PickTarget(Vector2 designPoint) = 0;
};

}  // namespace engine
