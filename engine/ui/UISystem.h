#pragma once
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIInput.h"

namespace engine {

class Component;
class GameObject;
struct Touch;

// Routes pointer input to screen-space UI before the world sees it, and keeps keyboard focus.
//
// Added to the World after the InputModule. It installs itself as the input's pointer consumer: each
// press is offered to the UI first, and a press that lands on a UI element is the UI's until it ends,
// so it never reaches the world (battle taps, physics point queries). UI callbacks (clicks, value
// changes) therefore run while the frame collects its input. While an element has focus it receives
// the frame's typed text and editing keys.
class UISystem : public EngineModule {
  public:
    UISystem();
    ~UISystem() override;

    // The UI system of the current world, or nullptr when none was added.
    static UISystem* Current();

    // Non-component pointer trees (the UI package system). The source must outlive its registration.
    void AddSource(UIPointerSource* source);
    void RemoveSource(UIPointerSource* source);
    // Drops every reference to a target that is going away (non-component targets call this when
    // disposed; component targets are forgotten automatically when their object is destroyed).
    void ForgetTarget(UIPointerTarget* target);

    // A target that sees every press first while set (an open drop-down list), or nullptr.
    void SetOverlay(UIPointerTarget* target);
    UIPointerTarget* overlay() const { return overlay_; }

    // The top-most blocking target under a design-unit point, or nullptr (what a press would hit).
    UIPointerTarget* Pick(Vector2 designPoint);

    // Pointer events in design units. PointerDown answers whether the UI took the press.
    bool PointerDown(int pointerId, Vector2 designPoint);
    void PointerMove(int pointerId, Vector2 designPoint);
    void PointerUp(int pointerId, Vector2 designPoint);
    // Wheel steps over a point (positive = away from the user); answers whether a UI element took them.
    bool Scroll(Vector2 designPoint, float steps);
    // Text and keys for the focused element.
    void TypeText(std::string_view utf8);
    void PressKey(UIKey key);

    // Keyboard focus (text inputs). Moving focus calls OnFocusLost on the old target, OnFocus on the new.
    void SetFocus(UIPointerTarget* target);
    UIPointerTarget* focused() const { return focused_; }
    // True while a press that the UI took is held.
    bool pressActive() const { return !presses_.empty(); }

    // Movement (design units) after which a press counts as a drag and no click follows.
    static constexpr float kDragThreshold = 10.0f;

    void CollectInput() override;
    void OnObjectDestroyed(GameObject& object) override;
    void Shutdown() override;

  private:
    // One element of a bubbling chain: the target and, for component targets, its component.
    struct Link {
        UIPointerTarget* target = nullptr;
        Component* component = nullptr;
    };
    struct Press {
        int pointerId = -1;
        std::vector<Link> chain;  // the hit element first, then up the hierarchy
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
    };
    struct Hit {
        std::vector<Link> chain;
        bool any() const { return !chain.empty(); }
    };

    bool OnTouch(const Touch& touch);
    Hit PickChain(Vector2 designPoint);
    static Link* FindHandler(std::vector<Link>& chain, uint32_t event);
    static bool Live(const Link& link);
    static void ChainFromComponent(GameObject& object, UIPointerTarget* first, std::vector<Link>& out);
    static void ChainFromTarget(UIPointerTarget* target, std::vector<Link>& out);
    Press* FindPress(int pointerId);
    PointerEventData MakeEvent(const Press& press, Vector2 position) const;

    std::vector<UIPointerSource*> sources_;
    std::vector<Press> presses_;
    UIPointerTarget* focused_ = nullptr;
    Component* focusedComponent_ = nullptr;
    UIPointerTarget* overlay_ = nullptr;
    bool consumerInstalled_ = false;
};

}  // namespace engine
