/*
 * Forwards 2D queries and gravity to the current World's physics module, looked up anew on each
 * call. Raycast asks for a collider at the origin before it casts a segment, because Box2D's ray
 * cast does not report a shape that the ray starts inside.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/physics/PhysicsModule.h"

namespace engine {

namespace {
// Longest ray handed to the physics world; an "infinite" ray is cut here.
constexpr float kLongestRay = 1e5f;
}  // namespace

Vector2 Physics2D::gravity() {
    return PhysicsModule::Current().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsModule::Current().SetGravity(gravity);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto found = PhysicsModule::Current().CollidersAt(point);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return PhysicsModule::Current().CollidersAt(point);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D hit;
    if (Collider2D* inside = OverlapPoint(origin)) {
        hit.collider = inside;
        hit.point = origin;
        return hit;
    }
    Vector2 unit = direction.normalized();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // distances.
    if (unit == Vector2{} || !(distance > 0)) return hit;  // the point query found nothing
    float length = std::isfinite(distance) ? std::fmin(distance, kLongestRay) : kLongestRay;
    Collider2D* collider = nullptr;
    Vector2 point, normal;
    float fraction = 0;
    if (!PhysicsModule::Current().RaycastSegment(origin, origin + unit * length, collider, point, normal,
                                                 fraction))
        return hit;
    hit.collider = collider;
    hit.point = point;
    hit.normal = normal;
    hit.fraction = fraction;
    // The fraction is relative to the cut length, not the distance asked for: 0.25 of a length of
    // 10 is 2.5.
    hit.distance = fraction * length;
    return hit;
}

}  // namespace engine
