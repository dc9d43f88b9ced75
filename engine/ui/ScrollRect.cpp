/*
 * Scrolls by moving the content's rect under a fixed viewport; the scroll position is not stored
 * but measured from the two world rects whenever it is needed. Dragging and the wheel go through
 * ScrollBy, which moves, clamps and then notifies. LateUpdate repeats the last two steps to catch
 * content that was resized or moved elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

UIRect* ScrollRect::View() const {
    if (UIRect* v = viewport.get()) return v;
    return GetComponent<UIRect>();
}

void ScrollRect::Awake() {
    if (UIRect* v = View()) v->clipChildren = true;
}

bool ScrollRect::Measure(Vector2& hidden, Vector2& offset) {
    UIRect* view = View();
    UIRect* c = content.get();
    if (!view || !c) return false;
    // The content's size may depend on its children, so the layout must run before the rects are
    // read.
    if (auto* layout = c->GetComponent<LayoutGroup>()) layout->Apply();
    DrawRect v = view->WorldRect(), r = c->WorldRect();
    hidden = {std::max(0.0f, r.w - v.w), std::max(0.0f, r.h - v.h)};
    // Positive when the content's top-left lies left of or above the viewport's: content at y =
    // -30 in a view at 0 gives an offset of 30.
    offset = {v.x - r.x, v.y - r.y};
    return true;
}

void ScrollRect::MoveContent(Vector2 d) {
    UIRect* c = content.get();
    if (!c || (d.x == 0 && d.y == 0)) return;
    // Design units to the content's layout units (a scaled parent changes the ratio).
    DrawRect before = c->WorldRect();
    // Shifts the content by one unit, reads how far its world rect moved, then shifts it back. If
    // one unit moves it by 2, a design delta of 10 becomes 5. An axis that barely moves uses 1,
    // which avoids dividing by zero.
    c->anchoredPosition += Vector2{1, 1};
    DrawRect probe = c->WorldRect();
    c->anchoredPosition -= Vector2{1, 1};
    float kx = std::fabs(probe.x - before.x) > 1e-6f ? probe.x - before.x : 1.0f;
    float ky = std::fabs(probe.y - before.y) > 1e-6f ? probe.y - before.y : 1.0f;
    c->anchoredPosition += Vector2{d.x / kx, d.y / ky};
}

void ScrollRect::Clamp() {
    Vector2 hidden, offset;
    if (!Measure(hidden, offset)) return;
    // With 100 hidden and an offset of 130, the target is 100 and the content moves by +30. When
    // nothing is hidden the range is 0 to 0, which pins the content to the top-left.
    Vector2 target{std::clamp(offset.x, 0.0f, hidden.x), std::clamp(offset.y, 0.0f, hidden.y)};
    MoveContent({offset.x - target.x, offset.y - target.y});
}

void ScrollRect::ScrollBy(Vector2 d) {
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    Clamp();
    NotifyIfChanged();
}

float ScrollRect::verticalNormalizedPosition() {
    Vector2 hidden, offset;
    if (!Measure(hidden, offset) || hidden.y <= 0) return 1;
    return std::clamp(1.0f - offset.y / hidden.y, 0.0f, 1.0f);
}

float ScrollRect::horizontalNormalizedPosition() {
    Vector2 hidden, offset;
    if (!Measure(hidden, offset) || hidden.x <= 0) return 0;
    return std::clamp(offset.x / hidden.x, 0.0f, 1.0f);
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Vector2 hidden, offset;
    if (!Measure(hidden, offset)) return;
    // The vertical value is inverted: 0.25 with 200 hidden means an offset of 150.
    float target = (1.0f - std::clamp(value, 0.0f, 1.0f)) * hidden.y;
    MoveContent({0, offset.y - target});
    NotifyIfChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Vector2 hidden, offset;
    if (!Measure(hidden, offset)) return;
    float target = std::clamp(value, 0.0f, 1.0f) * hidden.x;
    MoveContent({offset.x - target, 0});
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    Vector2 now = normalizedPosition();
    // The tolerance keeps rounding noise from firing the event every frame.
    if (std::fabs(now.x - lastNotified_.x) < 1e-5f && std::fabs(now.y - lastNotified_.y) < 1e-5f) return;
    lastNotified_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::LateUpdate() {
    Clamp();
    NotifyIfChanged();
}

bool ScrollRect::HitTest(Vector2 p) const {
    UIRect* v = View();
    return v && v->Contains(p);
}

// Dragging moves the content with the pointer (y down in design units, as the content moves).
void ScrollRect::OnDrag(PointerEventData& e) {
    ScrollBy(e.delta);
}

// A wheel step away from the user shows what is above: the content moves down.
void ScrollRect::OnScroll(PointerEventData& e) {
    ScrollBy({0, e.scrollDelta * scrollSensitivity});
}

}  // namespace engine
