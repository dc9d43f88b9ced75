/*
 * Computes the design-unit rect of a UI element from its anchors, pivot, offset and local scale.
 * No result is cached: each query climbs the parents again through Layout, which returns the
 * unscaled rect and builds up the scale in a Mapping. WorldRect applies that mapping, size drops
 * it, and ClipRect and Contains build on WorldRect. The setters only write the placement fields,
 * so a change shows in the next query.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

DrawRect UIRect::Place(const DrawRect& parent, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos,
                       Vector2 delta, Vector2 scale) {
    float ax0 = parent.x + parent.w * aMin.x, ay0 = parent.y + parent.h * aMin.y;
    float ax1 = parent.x + parent.w * aMax.x, ay1 = parent.y + parent.h * aMax.y;
    // With a 1920 wide parent, both anchors and the pivot at 0.5, no offset and delta 100, w is
    // 100 and px is 960, so x becomes 910. At scale 2 the width is 200 and x is 860: the pivot
    // stays put.
    float w = (ax1 - ax0) + delta.x, h = (ay1 - ay0) + delta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
    float sw = w * scale.x, sh = h * scale.y;
    return {px - sw * pivot.x, py - sh * pivot.y, sw, sh};
}

UIRect* UIRect::ParentUIRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject()->GetComponent<UIRect>()) return r;
        // Tested after UIRect, so a canvas object that has its own rect still counts as the
        // parent. A canvas without one ends the search, and rects above it have no influence.
        if (t->gameObject()->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

// How an element's layout space maps to design units: design = scale * p + offset, per axis.
struct UIRect::Mapping {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    DrawRect Apply(const DrawRect& r) const {
        return {scale.x * r.x + offset.x, scale.y * r.y + offset.y, scale.x * r.w, scale.y * r.h};
    }
};

// The element's unscaled rect in its parent's layout space, and the mapping of its own children's
// layout space (which is the same space, scaled about this element's pivot) to design units.
DrawRect UIRect::Layout(Mapping& mapping) const {
    DrawRect parentRect = DesignScreen();
    mapping = Mapping{};
    // The parent fills the mapping first and returns its unscaled rect, so scale enters only
    // through the mapping and is not applied twice.
    if (UIRect* parent = ParentUIRect()) parentRect = parent->Layout(mapping);
    DrawRect local = Place(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {1, 1});
    Vector3 s = transform()->localScale();
    Vector2 q{local.x + local.w * pivot.x, local.y + local.h * pivot.y};
    // p -> q + (p - q) * s in the parent's space, then the parent's mapping.
    Vector2 scale{mapping.scale.x * s.x, mapping.scale.y * s.y};
    // Keeps the pivot fixed under scaling. With an identity parent mapping, q.x = 960 and s.x =
    // 0.5 the offset is 480, so 960 maps to 960 and 1060 to 1010.
    Vector2 offset{mapping.scale.x * q.x * (1 - s.x) + mapping.offset.x,
                   mapping.scale.y * q.y * (1 - s.y) + mapping.offset.y};
    mapping = Mapping{scale, offset};
    return local;
}

DrawRect UIRect::ParentRect() const {
    UIRect* parent = ParentUIRect();
    return parent ? parent->WorldRect() : DesignScreen();
}

DrawRect UIRect::WorldRect() const {
    Mapping mapping;
    DrawRect local = Layout(mapping);
    return mapping.Apply(local);
}

Vector2 UIRect::size() const {
    Mapping mapping;
    DrawRect local = Layout(mapping);
    return {local.w, local.h};
}

Canvas* UIRect::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

DrawRect UIRect::ClipRect() const {
    DrawRect clip = DesignScreen();
    // Starts at the parent, so an element's own clipChildren flag never cuts the element itself.
    for (UIRect* r = ParentUIRect(); r; r = r->ParentUIRect())
        if (r->clipChildren) clip = DrawRect::Intersect(clip, r->WorldRect());
    return clip;
}

bool UIRect::Contains(Vector2 p) const {
    return WorldRect().Contains(p) && ClipRect().Contains(p);
}

void UIRect::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void UIRect::SetFixed(Vector2 anchor, Vector2 pivotPoint, Vector2 position, Vector2 newSize) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = newSize;
}

void UIRect::SetSizeWithCurrentAnchors(Vector2 newSize) {
    DrawRect parent = DesignScreen();
    Mapping unused;
    // Takes the unscaled parent rect from Layout, because ParentRect has the scale already
    // applied.
    if (UIRect* p = ParentUIRect()) parent = p->Layout(unused);
    // Inverts the size rule of Place: under a 1920 wide parent with anchors 0 to 1, a wanted width
    // of 1800 gives a delta of -120. With both anchors at one point the delta is the size itself.
    sizeDelta = {newSize.x - parent.w * (anchorMax.x - anchorMin.x),
                 newSize.y - parent.h * (anchorMax.y - anchorMin.y)};
}

}  // namespace engine
