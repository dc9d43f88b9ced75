#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/fui/EventListener.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIInput.h"

namespace engine::fui {

class Controller;
class FuiPointerTarget;
class GButton;
class GComponent;
class GGraph;
class GImage;
class GList;
class GLoader;
class GRichTextField;
class GTextField;
class GTextInput;
class Gear;

class GObject;
using GObjectPtr = std::shared_ptr<GObject>;

// Which edge of the parent an edge of this object keeps its distance to when the parent is resized.
enum class RelationType {
    Left_Left,
    Right_Right,
    Top_Top,
    Bottom_Bottom,
    Width,
    Height,
    Center_Center,
    Middle_Middle
};

// One node of a UI-package tree: a rectangle in its parent's coordinates (design units, origin
// top-left, y down) with pivot, scale, rotation, alpha, visibility and events.
//
// Objects are owned by their parent (shared_ptr); code that keeps one across frames keeps a
// shared_ptr or weak_ptr and asks isDisposed(). Dispose() raises onDispose once, disposes the
// children, and removes the object from its parent.
class GObject : public std::enable_shared_from_this<GObject> {
  public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The "ui://Package/Item" address this object was created from ("" for plain objects).
    const std::string& resourceURL() const { return resourceURL_; }
    void SetResourceURL(std::string url) { resourceURL_ = std::move(url); }

    // Position: the top-left corner in the parent, or the pivot point when pivotAsAnchor is set.
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    void SetX(float x) { SetXY(x, y_); }
    void SetY(float y) { SetXY(x_, y); }
    void SetZ(float z) { z_ = z; }
    virtual void SetXY(float x, float y);
    Vector2 xy() const { return {x_, y_}; }
    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    void SetWidth(float w) { SetSize(w, height_); }
    void SetHeight(float h) { SetSize(width_, h); }
    virtual void SetSize(float w, float h);
    // The pivot (0..1 of the size) that scale and rotation turn about.
    Vector2 pivot() const { return pivot_; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    void SetPivot(float px, float py, bool asAnchor = false);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScale(float sx, float sy);
    // Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // False: neither this object nor its children take pointer input (the pointer passes through).
    bool touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    // Children of one parent draw (and take input) in increasing sorting order, then in child order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // The text the object shows (a text field's text, a button's title, a loader's address).
    virtual std::string text() const { return {}; }
    virtual void SetText(const std::string& text) {}
    // The icon address ("ui://Package/Item") of a button or loader.
    virtual std::string icon() const { return {}; }
    virtual void SetIcon(const std::string& url) {}

    GComponent* parent() const { return parent_; }
    // The root this object is shown under, or nullptr when it is not on stage.
    bool onStage() const;
    std::any data;

    // Offset tweaks the shake of a transition applies on top of the position.
    Vector2 shakeOffset;

    // --- events ---
    EventListener onClick;
    EventListener onTouchBegin;
    EventListener onTouchEnd;
    // Raised once, at the start of Dispose().
    EventListener onDispose;

    void Dispose();
    bool isDisposed() const { return disposed_; }
    // Removes the object from its parent without disposing it.
    void RemoveFromParent();

    // --- geometry ---
    // Maps this object's local coordinates to its parent's.
    Affine2D LocalTransform() const;
    // Maps local coordinates to design units of the screen.
    Affine2D GlobalTransform() const;
    Vector2 LocalToGlobal(Vector2 local) const;
    Vector2 GlobalToLocal(Vector2 global) const;
    // The axis-aligned bounds of this object on screen, in design units.
    DrawRect GlobalRect() const;
    // Keeps an edge at its distance from the same edge of the parent when the parent is resized.
    void AddRelation(RelationType type);
    const std::vector<RelationType>& relations() const { return relations_; }

    // --- drawing and input, for the root and the package system ---
    // Draws the object into `list` (local coordinates under the list's current transform), when visible.
    void Draw(DrawList& list, float parentAlpha);
    virtual void DrawContent(DrawList& list) {}
    // The deepest touchable object under a design-unit point that takes pointer events, or nullptr.
    virtual GObject* HitTest(Vector2 globalPoint);
    // The pointer events this object handles itself; others bubble up to its parent.
    virtual uint32_t HandledPointerEvents() const;
    virtual void OnPointerDown(PointerEventData& e);
    virtual void OnPointerUp(PointerEventData& e);
    virtual void OnPointerClick(PointerEventData& e);
    virtual void OnBeginDrag(PointerEventData& e) {}
    virtual void OnDrag(PointerEventData& e) {}
    virtual void OnEndDrag(PointerEventData& e) {}
    virtual void OnScroll(PointerEventData& e) {}
    virtual bool WantsFocus() const { return false; }
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
    virtual void OnTextInput(std::string_view utf8) {}
    virtual void OnKey(UIKey key) {}
    // The stand-in the UI system routes this object's input through (it outlives the object).
    FuiPointerTarget* pointerTarget();

    // --- gears: properties a parent's controller sets per page ---
    void AddGear(std::unique_ptr<Gear> gear);
    // Applies every gear bound to `controller` for its current page.
    void ApplyGears(const Controller& controller);
    const std::vector<std::unique_ptr<Gear>>& gears() const { return gears_; }
    // Colour for gears and tints (graph fill, text colour, image tint); objects without colour ignore it.
    virtual Color color() const { return Color::white(); }
    virtual void SetColor(Color color) {}

    // --- casts (nullptr when the object is of another kind) ---
    GComponent* asCom();
    GButton* asButton();
    GTextField* asTextField();
    GRichTextField* asRichTextField();
    GTextInput* asTextInput();
    GLoader* asLoader();
    GList* asList();
    GGraph* asGraph();
    GImage* asImage();

  protected:
    friend class GComponent;
    // Called after the object's size changed (layouts, relations of children).
    virtual void OnSizeChanged(float oldWidth, float oldHeight) {}
    virtual void OnDisposing() {}

    std::string name_;
    std::string resourceURL_;
    float x_ = 0, y_ = 0, z_ = 0;
    float width_ = 0, height_ = 0;
    Vector2 pivot_{0, 0};
    bool pivotAsAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    int sortingOrder_ = 0;
    bool disposed_ = false;
    GComponent* parent_ = nullptr;
    std::vector<RelationType> relations_;
    std::vector<std::unique_ptr<Gear>> gears_;
    FuiPointerTarget* pointerTarget_ = nullptr;
};

}  // namespace engine::fui
