/*
 * Implements what the nodes of the UI tree share: geometry, drawing, hit testing, pointer events,
 * disposal and gears. A node's place on screen is not stored: LocalTransform derives it from
 * position, pivot, scale and rotation, and GlobalTransform chains it through the parents on each
 * request, so the setters have nothing to invalidate. Draw wraps the virtual DrawContent in that
 * transform and the alpha, while HitTest considers only nodes that handle some pointer event.
 * Derived classes react to resizing and disposal through OnSizeChanged and OnDisposing.
 */
#include "engine/fui/GObject.h"

#include <algorithm>
#include <cmath>

#include "engine/fui/Controller.h"
#include "engine/fui/FuiPointerTarget.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GImage.h"
#include "engine/fui/GList.h"
#include "engine/fui/GLoader.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextField.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/Gear.h"

namespace engine::fui {

namespace {
Affine2D Inverse(const Affine2D& m) {
    float det = m.a * m.d - m.b * m.c;
    // A matrix flattened by a zero scale has no inverse; the zero matrix, which maps each point to
    // the origin, avoids dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2D r;
    r.a = m.d * inv;
    r.b = -m.b * inv;
    r.c = -m.c * inv;
    r.d = m.a * inv;
    // The offset is undone after the linear part: scale 2 with offset 10 inverts to scale 0.5 with
    // offset -5.
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}
}  // namespace

GObject::GObject() = default;
GObject::~GObject() = default;

void GObject::SetXY(float x, float y) {
    x_ = x;
    y_ = y;
}

void GObject::SetSize(float w, float h) {
    // Clamping comes before the comparison, so a negative width on an object already 0 wide counts
    // as no change.
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    if (w == width_ && h == height_) return;
    float oldW = width_, oldH = height_;
    width_ = w;
    height_ = h;
    // The new size is already stored here, so an override reads it from the fields and gets the
    // old one as arguments.
    OnSizeChanged(oldW, oldH);
}

void GObject::SetPivot(float px, float py, bool asAnchor) {
    pivot_ = {px, py};
    pivotAsAnchor_ = asAnchor;
}

void GObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void GObject::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void GObject::SetSortingOrder(int order) {
    sortingOrder_ = order;
}

bool GObject::onStage() const {
    const GObject* top = this;
    while (top->parent_) top = top->parent_;
    return top == GRoot::inst();
}

// The order matters. The flag is set first, so a listener that calls Dispose again returns at
// once; onDispose and OnDisposing run while the object still has its parent; the listeners are
// cleared last, which also releases what they captured.
void GObject::Dispose() {
    if (disposed_) return;
    auto keepAlive = weak_from_this().lock();  // parent removal may drop the last owner
    disposed_ = true;
    onDispose.Call(this);
    OnDisposing();
    RemoveFromParent();
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
    onDispose.Clear();
}

void GObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this, false);
}

// Scales and rotates about the pivot by moving it to the origin first. A 100x50 object at (10, 20)
// with pivot (0.5, 0.5) puts its pivot at (60, 45), and its unscaled corner lands back on (10,
// 20). With the pivot as anchor, the pivot itself sits at (10, 20) and the corner at (-40, -5).
Affine2D GObject::LocalTransform() const {
    Vector2 pivotLocal{pivot_.x * width_, pivot_.y * height_};
    Vector2 pivotPos = pivotAsAnchor_ ? Vector2{x_, y_} : Vector2{x_ + pivotLocal.x, y_ + pivotLocal.y};
    return Affine2D::TRS(pivotPos + shakeOffset, rotation_, {scaleX_, scaleY_}) *
           Affine2D::Translate(-pivotLocal);
}

Affine2D GObject::GlobalTransform() const {
    if (!parent_) return LocalTransform();
    return parent_->ChildrenGlobalTransform() * LocalTransform();
}

Vector2 GObject::LocalToGlobal(Vector2 local) const {
    return GlobalTransform().Apply(local);
}
Vector2 GObject::GlobalToLocal(Vector2 global) const {
    return Inverse(GlobalTransform()).Apply(global);
}

DrawRect GObject::GlobalRect() const {
    Affine2D m = GlobalTransform();
    // Rotation can make any corner the outermost, so all four are mapped: a 100x20 object turned
    // by 90 degrees has bounds of 20x100.
    Vector2 corners[4] = {m.Apply({0, 0}), m.Apply({width_, 0}), m.Apply({0, height_}),
                          m.Apply({width_, height_})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void GObject::AddRelation(RelationType type) {
    if (std::find(relations_.begin(), relations_.end(), type) == relations_.end()) relations_.push_back(type);
}

void GObject::Draw(DrawList& list, float parentAlpha) {
    if (!visible_ || disposed_) return;
    // The parent's alpha serves only this early exit; what is pushed below is the object's own
    // alpha.
    if (parentAlpha * alpha_ <= 0.0f) return;
    list.PushTransform(LocalTransform());
    list.PushAlpha(alpha_);
    DrawContent(list);
    list.PopAlpha();
    list.PopTransform();
}

GObject* GObject::HitTest(Vector2 globalPoint) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    // An object without handlers is passed over, so a decorative one does not block what lies
    // beneath.
    if (HandledPointerEvents() == kPointerNone) return nullptr;
    // Testing in local coordinates keeps the check a plain rectangle even for rotated or scaled
    // objects. Points on the edges count as inside.
    Vector2 local = GlobalToLocal(globalPoint);
    if (local.x < 0 || local.y < 0 || local.x > width_ || local.y > height_) return nullptr;
    return this;
}

uint32_t GObject::HandledPointerEvents() const {
    uint32_t events = kPointerNone;
    if (!onClick.isEmpty()) events |= kPointerClick;
    // A listener for the touch end alone also claims the down event.
    if (!onTouchBegin.isEmpty() || !onTouchEnd.isEmpty()) events |= kPointerDown;
    return events;
}

void GObject::OnPointerDown(PointerEventData& e) {
    onTouchBegin.Call(this, e.position);
}
void GObject::OnPointerUp(PointerEventData& e) {
    onTouchEnd.Call(this, e.position);
}
void GObject::OnPointerClick(PointerEventData& e) {
    onClick.Call(this, e.position);
}

FuiPointerTarget* GObject::pointerTarget() {
    // Created on first use and then reused, so repeated calls answer the same target.
    if (!pointerTarget_) pointerTarget_ = FuiPointerTarget::For(*this);
    return pointerTarget_;
}

// The default is captured as the gear is added, so the property must already have its normal value
// by then.
void GObject::AddGear(std::unique_ptr<Gear> gear) {
    gear->CaptureDefault(*this);
    gears_.push_back(std::move(gear));
}

void GObject::ApplyGears(const Controller& controller) {
    // Gears are matched by controller name, not by pointer, and several gears may follow the same
    // controller.
    for (const auto& gear : gears_)
        if (gear->controller() == controller.name()) gear->Apply(*this, controller);
}

// These casts also accept derived kinds: a GList answers both asList and asCom.
GComponent* GObject::asCom() {
    return dynamic_cast<GComponent*>(this);
}
GButton* GObject::asButton() {
    return dynamic_cast<GButton*>(this);
}
GTextField* GObject::asTextField() {
    return dynamic_cast<GTextField*>(this);
}
GRichTextField* GObject::asRichTextField() {
    return dynamic_cast<GRichTextField*>(this);
}
GTextInput* GObject::asTextInput() {
    return dynamic_cast<GTextInput*>(this);
}
GLoader* GObject::asLoader() {
    return dynamic_cast<GLoader*>(this);
}
GList* GObject::asList() {
    return dynamic_cast<GList*>(this);
}
GGraph* GObject::asGraph() {
    return dynamic_cast<GGraph*>(this);
}
GImage* GObject::asImage() {
    return dynamic_cast<GImage*>(this);
}

}  // namespace engine::fui
