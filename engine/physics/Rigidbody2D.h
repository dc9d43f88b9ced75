#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsModule;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A 2D physics body on its object. Colliders on the same object become its shapes; colliders without a
// Rigidbody2D on their own object get a static body of their own.
//
// A dynamic body is moved by the simulation and writes its pose back into the transform after each
// step; when code moves the transform, the body is teleported there before the next step. Static and
// kinematic bodies follow their transform. Values set before the body exists (the object is inactive,
// or the next physics step has not yet run) are kept and applied when it is made.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated takes no part in steps, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's position in the world (the transform's until the first step).
    Vector2 position() const;
    // Force: applied over the next step. Impulse: changes the velocity at once. Dynamic bodies only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` at the next physics step (any body type).
    void MovePosition(Vector2 position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsModule;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vector2 velocity_{};
    float angularVelocityDeg_ = 0;
    Vector2 pendingForce_{};
    Vector2 pendingImpulse_{};
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_{};

    // Owned by the physics module while the component is enabled on an active object.
    PhysicsModule* module_ = nullptr;
    size_t moduleIndex_ = 0;          // place in the module's list of bodies
    Transform* transform_ = nullptr;  // this object's, kept by the module for its per-step sync
    b2Body* body_ = nullptr;
    bool settingsDirty_ = true;
    bool massDirty_ = true;
    std::vector<Collider2D*> colliders_;
    // The transform's pose as physics last gave or took it: a difference means code moved the object.
    Vector3 syncedPosition_{};
    Quaternion syncedRotation_{};
    uint64_t syncedStamp_ = 0;  // the transform's poseStamp() when that pose was compared last
    bool angleBehind_ = false;  // the body keeps an older angle than the transform's (see TurnsInPlace)
    bool spinSet_ = false;      // an angular velocity was set since the last sync
    // The body's pose when the step began, to tell whether the step moved it.
    float stepStartX_ = 0, stepStartY_ = 0, stepStartAngle_ = 0;
};

}  // namespace engine
