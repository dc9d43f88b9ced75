/*
 * Setters record the wanted state in the component and raise dirty flags, which the physics
 * module, a friend class, reads when it syncs the body. Velocities are also written straight to
 * the Box2D body once one exists, and read back from it. Forces and move targets only wait in
 * pending fields until the module's step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (module_) module_->Remove(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsModule::Current().Add(*this);
}

void Rigidbody2D::OnDisable() {
    // Uses the stored module_ because Current() could answer with another World's module, or add a
    // new one.
    if (module_) module_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    settingsDirty_ = massDirty_ = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    settingsDirty_ = true;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(mass > 0)) {
        Log::Error("Rigidbody2D on '" + name() + "': mass must be above 0 (got " + std::to_string(mass) +
                   "); keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    massDirty_ = true;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    settingsDirty_ = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    settingsDirty_ = true;
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (!body_) return;
    // A shot sets the same velocity every step: an awake body that already has it is left alone.
    const b2Vec2& now = body_->GetLinearVelocity();
    // Bits are compared, so 0 and -0 count as different. A sleeping body goes on to
    // SetLinearVelocity, which wakes it when the velocity is non-zero.
    if (body_->IsAwake() && std::memcmp(&now.x, &velocity.x, sizeof(float)) == 0 &&
        std::memcmp(&now.y, &velocity.y, sizeof(float)) == 0)
        return;
    body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians: a body turning at 3.14 reads as about 180 here.
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocityDeg_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocityDeg_ = degreesPerSecond;
    spinSet_ = true;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // A waiting target wins, so code that reads the position right after MovePosition sees the new
    // place before the step.
    if (hasMoveTarget_) return moveTarget_;
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform()->position();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Calls of one mode add up: from zero, (0, 5) twice leaves (0, 10) pending.
    if (bodyType_ != RigidbodyType2D::Dynamic) return;  // only dynamic bodies respond to forces
    (mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_) += force;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // A second call before the step replaces the first target.
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

}  // namespace engine
