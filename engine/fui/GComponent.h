#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fui/GObject.h"

namespace engine::fui {

class Controller;
class Transition;

// A UI object with children, controllers (named page sets) and transitions (named animations).
class GComponent : public GObject {
  public:
    GComponent();
    ~GComponent() override;

    // --- children ---
    GObject* AddChild(GObjectPtr child);
    GObject* AddChildAt(GObjectPtr child, int index);
    // Removes a child; with `dispose` it is disposed too. Answers the child (still alive while held).
    GObjectPtr RemoveChild(GObject* child, bool dispose = false);
    GObjectPtr RemoveChildAt(int index, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    // The first child with this name, or nullptr (no error: callers test for optional children).
    GObject* GetChild(std::string_view name) const;
    // A path of child names separated by '.', walked through nested components.
    GObject* GetChildByPath(std::string_view path) const;
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject* child) const;
    void SetChildIndex(GObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<GObjectPtr>& children() const { return children_; }

    // A component's text and icon are those of its children "title" and "icon" (labels, list rows).
    std::string text() const override;
    void SetText(const std::string& text) override;
    std::string icon() const override;
    void SetIcon(const std::string& url) override;

    // --- controllers and transitions ---
    Controller* AddController(std::string name, std::vector<std::string> pages);
    Controller* GetController(std::string_view name) const;
    Controller* GetControllerAt(int index) const;
    const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
    Transition* AddTransition(std::unique_ptr<Transition> transition);
    Transition* GetTransition(std::string_view name) const;
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitions_; }
    // Called by a controller of this component when its page changes: applies the children's gears.
    void OnControllerChanged(const Controller& controller);

    // When set, the whole rectangle takes the pointer, not only the children.
    bool opaque = false;
    // When set, children are drawn and hit only inside this object's rectangle.
    bool clipChildren = false;

    // The children in drawing order (sorting order, then child order).
    std::vector<GObject*> DrawOrder() const;
    void DrawContent(DrawList& list) override;
    GObject* HitTest(Vector2 globalPoint) override;
    // Where children sit inside this component (a scrolled list moves them).
    virtual Vector2 ChildrenOffset() const { return {0, 0}; }
    // Maps children's coordinates to design units of the screen.
    Affine2D ChildrenGlobalTransform() const;

  protected:
    void OnSizeChanged(float oldWidth, float oldHeight) override;
    void OnDisposing() override;

    std::vector<GObjectPtr> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
};

}  // namespace engine::fui
