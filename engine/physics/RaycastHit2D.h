#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Transform;

// The result of a 2D ray cast; empty (false) when nothing was hit. The collider is a handle, so a hit
// kept past the destruction of what it hit reads as empty.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider.get() != nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace engine
