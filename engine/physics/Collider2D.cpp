/*
 * Holds a 2D collider's settings and answers point and box queries from its Box2D fixtures.
 * Setters that change a value only raise the shape version; PhysicsModule sees the difference at
 * its next sync and updates the fixtures. Enabling registers the collider with the current module;
 * disabling or destruction removes it along with its fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
uint64_t nextColliderSequence = 1;
}

Collider2D::Collider2D() : sequence_(nextColliderSequence++) {}

// Remove and the module's Shutdown both null module_, so a collider already disabled or outliving
// the module skips this.
Collider2D::~Collider2D() {
    if (module_) module_->Remove(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    // BuildFixtures casts the group to int16: 40000 would wrap to -25536, a group whose members
    // never touch.
    if (group < std::numeric_limits<int16_t>::min() || group > std::numeric_limits<int16_t>::max()) {
        Log::Error("Collider2D on '" + name() + "': collision group " + std::to_string(group) +
                   " is outside -32768 to 32767; keeping " + std::to_string(collisionGroup_));
        return;
    }
    collisionGroup_ = group;
    MarkShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? GetComponent<Rigidbody2D>() : nullptr;
}

void Collider2D::OnEnable() {
    PhysicsModule::Current().Add(*this);
}

void Collider2D::OnDisable() {
    if (module_) module_->Remove(*this);
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    // Must come before fixtures_ is read, as the sync may rebuild that list.
    if (module_) module_->SyncBodies();
    const b2Vec2 point(p.x, p.y);
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return f->TestPoint(point); });
}

Bounds Collider2D::bounds() const {
    if (module_) module_->SyncBodies();
    if (fixtures_.empty()) return {transform() ? transform()->position() : Vector3{}, {}};
    float inf = std::numeric_limits<float>::infinity();
    // Inverted box, so the first Combine takes the piece's bounds unchanged.
    b2AABB box{{inf, inf}, {-inf, -inf}};
    for (b2Fixture* f : fixtures_) {
        b2AABB piece;
        const b2Shape* shape = f->GetShape();
        shape->ComputeAABB(&piece, f->GetBody()->GetTransform(), 0);
        // A circle's m_radius is its real size, so only polygons are shrunk.
        if (shape->GetType() == b2Shape::e_polygon) {  // leave out the polygon's collision skin
            b2Vec2 skin(shape->m_radius, shape->m_radius);
            piece.lowerBound += skin;
            piece.upperBound -= skin;
        }
        box.Combine(piece);
    }
    float z = transform()->position().z;
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, z},
                              {box.upperBound.x, box.upperBound.y, z});
}

}  // namespace engine
