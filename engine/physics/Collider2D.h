#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsModule;
class Rigidbody2D;

// One convex piece of a collider's outline in the object's local space (before offset and scale): a
// circle, or a convex polygon of 3 to 8 points.
struct ColliderPiece {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> points;
};

// A 2D shape on an object, scaled by the transform's lossy scale. A trigger reports contacts through
// OnTriggerEnter2D and takes no collision response.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Colliders that share a group below zero never touch one another: no contacts and no trigger enters
    // between them (the shots of a battle, which have nothing to do with each other). Zero, the default,
    // puts a collider in no group. Groups run from -32768 to 32767.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

    // The Rigidbody2D on this object, or nullptr for a collider with its own static body.
    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies on the shape (false while the collider has no body).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World-space box around the shape (zero size at the object's position while it has no body).
    Bounds bounds() const;
    // Order of creation over the run; later colliders are on top of earlier ones at the same depth.
    uint64_t creationSequence() const { return sequence_; }

    // The outline in the object's local space, offset not applied.
    virtual void LocalPieces(std::vector<ColliderPiece>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Called by a shape setter so the body picks the change up at the next sync.
    void MarkShapeChanged() { ++shapeVersion_; }

  private:
    friend class PhysicsModule;

    bool isTrigger_ = false;
    Vector2 offset_{};
    int collisionGroup_ = 0;
    uint64_t sequence_ = 0;
    uint32_t shapeVersion_ = 1;

    // Physics module state: which body the fixtures sit on, and what they were built from.
    PhysicsModule* module_ = nullptr;
    size_t moduleIndex_ = 0;            // place in the module's list of colliders
    Transform* transform_ = nullptr;    // this object's, kept by the module for its per-step sync
    Rigidbody2D* rigidbody_ = nullptr;  // the registered Rigidbody2D whose body carries the fixtures
    b2Body* ownBody_ = nullptr;         // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    uint32_t builtVersion_ = 0;
    float builtFrame_[4] = {0, 0, 0, 0};  // the 2x2 shape frame (scale, mirror) the fixtures were built in
    Vector3 syncedPosition_{};            // own static body: pose last given to it
    Quaternion syncedRotation_{};
    uint64_t syncedStamp_ = 0;  // the transform's poseStamp() at the last sync
    // The shape frame last worked out, and the world rotation and scale it came from.
    float frame_[4] = {0, 0, 0, 0};
    Quaternion frameRotation_{};
    Vector3 frameScale_{};
    bool hasFrame_ = false;
};

}  // namespace engine
