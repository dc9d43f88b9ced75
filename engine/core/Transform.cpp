/*
 * Resolves local position, rotation and scale against the parent chain and keeps both ends of the
 * tree's links in step. World reads recurse upwards; position and rotation are cached until the
 * largest stamp up the chain changes, so a setter has to stamp after its change. SetParent takes
 * the world pose first, relinks, restores the pose if asked, and then tells the World, so that the
 * active state follows the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: the parents first, then position, rotation and scale.
// Without parent or rotation, at x 10 with scale 2, world x 14 becomes 4 and then 2. An axis with
// a scale near zero cannot be undone and answers 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // Measured from positionStamp_ rather than stamp_, so turning or scaling this transform itself
    // keeps the cached position.
    const uint64_t stamp = StampAbove(positionStamp_);
    if (stamp != positionCacheStamp_) {
        positionCache_ = parent_->TransformPoint(localPosition_);
        positionCacheStamp_ = stamp;
    }
    return positionCache_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    const uint64_t stamp = poseStamp();
    if (stamp != rotationCacheStamp_) {
        rotationCache_ = (parent_->rotation() * localRotation_).normalized();
        rotationCacheStamp_ = stamp;
    }
    return rotationCache_;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child that matches at each level; "Panel/Button" looks for Panel here and then
// for Button under it. An empty path, or a name with no match, answers null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent at or below this transform would close a loop, and the walks up the chain would not
    // end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of scale 2 needs a local 3; where the parent's scale is
        // near zero the world value is taken undivided.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : v; };
        localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        Touch();
    }
    World::Current().OnParentChanged(*gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places among the other siblings, since this one is already out. With three
    // siblings in all the last place is 2, where SetAsLastSibling's huge index lands.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

std::string Transform::Path() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace engine
