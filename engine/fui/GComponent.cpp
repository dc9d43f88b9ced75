/*
 * Manages the children, controllers and transitions of a UI container. The child list is the base
 * order for drawing and, reversed, for hit testing, with sortingOrder taking precedence over it.
 * Children are shared pointers while their parent_ is a plain back pointer, so the code that adds,
 * removes or destroys has to keep the two in step. Controller changes go down to the children's
 * gears, and size changes to their relations.
 */
#include "engine/fui/GComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/fui/Controller.h"
#include "engine/fui/Transition.h"

namespace engine::fui {

GComponent::GComponent() = default;
GComponent::~GComponent() {
    // A child can outlive this component when someone else holds it, so its back pointer must not
    // be left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
}

GObject* GComponent::AddChild(GObjectPtr child) {
    return AddChildAt(std::move(child), numChildren());
}

GObject* GComponent::AddChildAt(GObjectPtr child, int index) {
    if (!child) return nullptr;
    if (child.get() == this) {
        Log::Error("fui: a component cannot be its own child ('" + name_ + "')");
        return nullptr;
    }
    // Already a child here: only its place changes.
    if (child->parent_ == this) {
        SetChildIndex(child.get(), index);
        return child.get();
    }
    // The old parent lets go without disposing; the child parameter keeps the object alive in
    // between.
    if (child->parent_) child->parent_->RemoveChild(child.get(), false);
    // An index out of range is pulled in: 99 among 3 children appends at 3.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    GObject* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    return raw;
}

GObjectPtr GComponent::RemoveChild(GObject* child, bool dispose) {
    int index = GetChildIndex(child);
    if (index < 0) return nullptr;
    return RemoveChildAt(index, dispose);
}

GObjectPtr GComponent::RemoveChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive through the erase and Dispose, and hands it to the caller.
    GObjectPtr child = children_[index];
    children_.erase(children_.begin() + index);
    // Cleared before Dispose, so the child has no parent by the time it is disposed.
    child->parent_ = nullptr;
    if (dispose) child->Dispose();
    return child;
}

// Taking the last child each time means no remaining child has to shift.
void GComponent::RemoveChildren(bool dispose) {
    while (!children_.empty()) RemoveChildAt(numChildren() - 1, dispose);
}

// Looks at direct children only; among equal names the first in child order wins.
GObject* GComponent::GetChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child.get();
    return nullptr;
}

// Walks one name per level: "panel.title" finds "panel" here, then "title" inside it. An empty
// path or a missing name gives nullptr.
GObject* GComponent::GetChildByPath(std::string_view path) const {
    const GComponent* current = this;
    GObject* found = nullptr;
    while (!path.empty()) {
        // The previous part was found but is not a component, so it cannot contain the rest of the
        // path.
        if (!current) return nullptr;
        size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        found = current->GetChild(part);
        if (!found) return nullptr;
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
        current = found->asCom();
    }
    return found;
}

GObject* GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

int GComponent::GetChildIndex(const GObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void GComponent::SetChildIndex(GObject* child, int index) {
    int current = GetChildIndex(child);
    if (current < 0) return;
    GObjectPtr owned = children_[current];
    children_.erase(children_.begin() + current);
    // The index counts places after the child was taken out: with A, B, C, moving A to 2 gives B,
    // C, A.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(owned));
}

std::string GComponent::text() const {
    GObject* title = GetChild("title");
    return title ? title->text() : std::string();
}

// Without a "title" child the text is dropped, and text() reads as empty.
void GComponent::SetText(const std::string& text) {
    if (GObject* title = GetChild("title")) title->SetText(text);
}

std::string GComponent::icon() const {
    GObject* icon = GetChild("icon");
    return icon ? icon->icon() : std::string();
}

void GComponent::SetIcon(const std::string& url) {
    if (GObject* icon = GetChild("icon")) icon->SetIcon(url);
}

Controller* GComponent::AddController(std::string name, std::vector<std::string> pages) {
    // Controllers are held by unique_ptr, so the pointers handed out stay valid when the vector
    // grows.
    controllers_.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
    return controllers_.back().get();
}

Controller* GComponent::GetController(std::string_view name) const {
    for (const auto& c : controllers_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(controllers_.size())) return nullptr;
    return controllers_[index].get();
}

Transition* GComponent::AddTransition(std::unique_ptr<Transition> transition) {
    // The transition is dereferenced at once and so must not be null.
    transition->SetOwner(this);
    transitions_.push_back(std::move(transition));
    return transitions_.back().get();
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (const auto& t : transitions_)
        if (t->name() == name) return t.get();
    return nullptr;
}

void GComponent::OnControllerChanged(const Controller& controller) {
    for (const auto& child : children_) child->ApplyGears(controller);
}

std::vector<GObject*> GComponent::DrawOrder() const {
    std::vector<GObject*> order;
    order.reserve(children_.size());
    for (const auto& c : children_) order.push_back(c.get());
    // The sort must be stable so that children with equal sortingOrder keep their child order: A,
    // B, C with orders 0, 5, 0 are drawn A, C, B.
    std::stable_sort(order.begin(), order.end(), [](const GObject* a, const GObject* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return order;
}

Affine2D GComponent::ChildrenGlobalTransform() const {
    return GlobalTransform() * Affine2D::Translate(ChildrenOffset());
}

void GComponent::DrawContent(DrawList& list) {
    // The clip is this component's own rectangle and is pushed before the children's offset, so
    // shifting the children does not move it. The pops below mirror the pushes.
    if (clipChildren) list.PushClip(GlobalRect());
    Vector2 offset = ChildrenOffset();
    list.PushTransform(Affine2D::Translate(offset));
    for (GObject* child : DrawOrder()) child->Draw(list, 1.0f);
    list.PopTransform();
    if (clipChildren) list.PopClip();
}

GObject* GComponent::HitTest(Vector2 globalPoint) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    Vector2 local = GlobalToLocal(globalPoint);
    bool inside = local.x >= 0 && local.y >= 0 && local.x <= width_ && local.y <= height_;
    // Without clipping the search goes on, because a child may stick out of the rectangle and
    // still be hit.
    if (clipChildren && !inside) return nullptr;
    auto order = DrawOrder();
    // Reverse drawing order, so the child drawn on top gets the point first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (GObject* hit = (*it)->HitTest(globalPoint)) return hit;
    // A component that is neither opaque nor handles pointer events lets the point through to
    // whatever lies behind it.
    if (inside && (opaque || HandledPointerEvents() != kPointerNone)) return this;
    return nullptr;
}

void GComponent::OnSizeChanged(float oldWidth, float oldHeight) {
    // Relations work on the change in size, not on absolute positions. When the width goes from
    // 100 to 160, dx is 60: a child tied to the right at x = 20 moves to 80, one tied to both
    // sides grows by 60, and a centred one moves by 30.
    float dx = width_ - oldWidth, dy = height_ - oldHeight;
    for (const auto& child : children_) {
        const auto& rel = child->relations();
        if (rel.empty()) continue;
        auto has = [&](RelationType t) { return std::find(rel.begin(), rel.end(), t) != rel.end(); };
        float x = child->x(), y = child->y(), w = child->width(), h = child->height();
        if (has(RelationType::Right_Right)) {
            if (has(RelationType::Left_Left))
                w += dx;
            else
                x += dx;
        } else if (has(RelationType::Center_Center)) {
            x += dx * 0.5f;
        }
        if (has(RelationType::Width)) w += dx;
        // The vertical axis follows the same scheme with dy, independently of the horizontal one.
        if (has(RelationType::Bottom_Bottom)) {
            if (has(RelationType::Top_Top))
                h += dy;
            else
                y += dy;
        } else if (has(RelationType::Middle_Middle)) {
            y += dy * 0.5f;
        }
        if (has(RelationType::Height)) h += dy;
        child->SetXY(x, y);
        child->SetSize(w, h);
    }
}

void GComponent::OnDisposing() {
    // Transitions are stopped first, while the children are still in place.
    for (auto& t : transitions_) t->Stop(false, false);
    // Children go with their parent; each raises its own dispose event.
    auto children = children_;
    // The loop walks a copy, so a dispose handler that changes children_ cannot invalidate it, and
    // the copy keeps each child alive until the loop is done.
    for (auto& child : children) child->Dispose();
    children_.clear();
}

}  // namespace engine::fui
