/*
 * Passes the UI system's calls on to an object that is held only weakly. Calls lock the weak
 * pointer first, which tells whether the object still exists and also keeps it alive until the
 * handler returns, even if the handler drops the last other reference.
 */
#include "engine/fui/FuiPointerTarget.h"

#include <deque>

#include "engine/fui/GComponent.h"
#include "engine/fui/GObject.h"

namespace engine::fui {

namespace {
// Stand-ins are small and made only for objects that take input; they are kept for the process.
std::deque<FuiPointerTarget>& Targets() {
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid.
    static auto* targets = new std::deque<FuiPointerTarget>();
    return *targets;
}
}  // namespace

FuiPointerTarget* FuiPointerTarget::For(GObject& object) {
    FuiPointerTarget& target = Targets().emplace_back();
    // The object must already be owned by a shared_ptr, or this weak pointer is empty.
    target.object_ = object.weak_from_this();
    return &target;
}

FuiPointerTarget* FuiPointerTarget::Blocker() {
    static FuiPointerTarget blocker;
    return &blocker;
}

GObject* FuiPointerTarget::object() const {
    // The lock ends with this statement, so the returned pointer keeps nothing alive.
    return object_.lock().get();
}

bool FuiPointerTarget::HitTest(Vector2 designPoint) const {
    auto o = object_.lock();
    // The blocker never has an object, yet it is hit at every point; other targets without an
    // object are missed.
    if (!o) return this == Blocker();
    if (o->isDisposed() || !o->visible()) return false;
    Vector2 local = o->GlobalToLocal(designPoint);
    // Edges count as inside: at width 100, both x = 0 and x = 100 hit.
    return local.x >= 0 && local.y >= 0 && local.x <= o->width() && local.y <= o->height();
}

uint32_t FuiPointerTarget::HandledEvents() const {
    auto o = object_.lock();
    return o && !o->isDisposed() ? o->HandledPointerEvents() : kPointerNone;
}

bool FuiPointerTarget::Interactable() const {
    auto o = object_.lock();
    return o && !o->isDisposed() && o->touchable();
}

#define FORWARD(method)                                                   \
    void FuiPointerTarget::method(PointerEventData& e) {                  \
        if (auto o = object_.lock(); o && !o->isDisposed()) o->method(e); \
    }
FORWARD(OnPointerDown)
FORWARD(OnPointerUp)
FORWARD(OnPointerClick)
FORWARD(OnBeginDrag)
FORWARD(OnDrag)
FORWARD(OnEndDrag)
FORWARD(OnScroll)
#undef FORWARD

bool FuiPointerTarget::WantsFocus() const {
    auto o = object_.lock();
    return o && !o->isDisposed() && o->WantsFocus();
}

void FuiPointerTarget::OnFocus() {
    if (auto o = object_.lock()) o->OnFocus();
}

// Focus changes also reach a disposed object as long as it exists.
void FuiPointerTarget::OnFocusLost() {
    if (auto o = object_.lock()) o->OnFocusLost();
}

void FuiPointerTarget::OnTextInput(std::string_view utf8) {
    if (auto o = object_.lock(); o && !o->isDisposed()) o->OnTextInput(utf8);
}

void FuiPointerTarget::OnKey(UIKey key) {
    if (auto o = object_.lock(); o && !o->isDisposed()) o->OnKey(key);
}

UIPointerTarget* FuiPointerTarget::ParentTarget() const {
    auto o = object_.lock();
    if (!o || !o->parent()) return nullptr;
    return o->parent()->pointerTarget();
}

}  // namespace engine::fui
