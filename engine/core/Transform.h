#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of an object, local to its parent; world values come through the chain.
class Transform : public Component {
  public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        TouchOrientation();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        TouchOrientation();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the chain (exact when rotations are about the view axis only).
    Vector3 lossyScale() const;

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Rotates by Euler angles in degrees about the object's own axes.
    void Rotate(Vector3 eulers) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents the object; with `worldPositionStays` it keeps its world pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;
    // The path of names from the root ("Canvas/Panel/Button").
    std::string Path() const;

    // A number that changes whenever the world pose (position, rotation or scale) may have changed: when
    // this transform or one above it was set or re-parented. Lets a follower (a physics body, say) skip
    // the pose maths while nothing moved. Each change takes a fresh number from one counter for the run,
    // so the largest number up the chain is the answer.
    uint64_t poseStamp() const { return StampAbove(stamp_); }

  private:
    friend class GameObject;
    friend class World;
    friend class ObjectBuilder;
    void DetachFromParent();
    // After a change of the local position or the parent (which moves the world position too).
    void Touch() { stamp_ = positionStamp_ = ++lastStamp_; }
    // After a change of the local rotation or scale, which leaves this transform's world position.
    void TouchOrientation() { stamp_ = ++lastStamp_; }
    // The largest of `own` and the stamps of every transform above.
    uint64_t StampAbove(uint64_t own) const {
        for (const Transform* t = parent_; t; t = t->parent_) own = own > t->stamp_ ? own : t->stamp_;
        return own;
    }

    static inline uint64_t lastStamp_ = 0;
    uint64_t stamp_ = ++lastStamp_;    // any local change
    uint64_t positionStamp_ = stamp_;  // local position or parent changes
    // World position and rotation as last worked out, with the stamps they were worked out at: objects
    // deep in a tree (a weapon's barrel) are asked for them many times a step while nothing above moved.
    mutable uint64_t positionCacheStamp_ = 0;
    mutable Vector3 positionCache_{};
    mutable uint64_t rotationCacheStamp_ = 0;
    mutable Quaternion rotationCache_{};
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
