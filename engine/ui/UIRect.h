#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;

// The rectangle of a screen-space UI element, in design units (1920x1080, origin top-left, y down).
//
// Placement works as in common game UIs, with y pointing down:
//   anchor box  = parent rect spanned by anchorMin..anchorMax (0..1 of the parent's width and height,
//                 (0,0) = the parent's top-left corner, (1,1) = its bottom-right corner);
//   size        = anchor box size + sizeDelta;
//   pivot point = anchor box's pivot-weighted reference point + anchoredPosition, where the reference
//                 point is anchorMin + (anchorMax - anchorMin) * pivot of the anchor box;
//   rect        = the size placed so that its pivot (0..1 inside the rect) lies on the pivot point,
//                 then scaled about the pivot by the object's local scale (x, y); a parent's scale
//                 scales its whole subtree (a panel's pop-in scale shrinks its children with it).
// The parent rect is the nearest UIRect up the chain, or the design screen under a Canvas.
// Show and hide are the object's active flag; an inactive element is neither drawn nor hit.
class UIRect : public Component {
  public:
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;
    static constexpr DrawRect DesignScreen() { return {0, 0, kDesignWidth, kDesignHeight}; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    // Children are drawn and hit only inside this rect (scroll viewports, masks).
    bool clipChildren = false;

    // The rect in design units, scale of this object and its parents included.
    DrawRect WorldRect() const;
    // The rect's own size before scaling (what layout and text wrapping use).
    Vector2 size() const;
    // The parent's rect (the design screen for a top-level element).
    DrawRect ParentRect() const;
    // The nearest UIRect above this one, or nullptr.
    UIRect* ParentUIRect() const;
    // The canvas this element belongs to, or nullptr when it is not under one.
    Canvas* canvas() const;
    // The intersection of every clipChildren rect above this element (the design screen when none).
    DrawRect ClipRect() const;
    // True when the design point lies on the visible part of the rect (inside its clip).
    bool Contains(Vector2 designPoint) const;

    // Helpers for code that builds UI: fills the parent, or a fixed-size box anchored at one point.
    void StretchToParent();
    void SetFixed(Vector2 anchor, Vector2 pivotPoint, Vector2 position, Vector2 size);
    void SetSizeWithCurrentAnchors(Vector2 size);

    // The pure placement rule, exposed so it can be tested and reused by other UI trees.
    static DrawRect Place(const DrawRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 scale);

  private:
    struct Mapping;
    DrawRect Layout(Mapping& mapping) const;
};

}  // namespace engine
