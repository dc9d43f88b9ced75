#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// The World's 2D physics: owns the Box2D world (made when the first body is needed), keeps bodies in
// step with transforms, runs the physics step in each fixed step and then delivers trigger enters.
//
// One per World. Current() adds it to the current World when it is missing, so physics components work
// without set-up; an application adds it explicitly at start-up (a module must not be added while the
// World is calling its modules).
class PhysicsModule : public EngineModule {
  public:
    PhysicsModule();
    ~PhysicsModule() override;

    // The current World's module, added when missing.
    static PhysicsModule& Current();

    Vector2 gravity() const { return gravity_; }
    // The Box2D world (nullptr before the first body), for a benchmark that steps the same bodies
    // without this layer; and the iterations each step runs with.
    b2World* box2d() { return world_.get(); }
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    void SetGravity(Vector2 gravity);

    // Before the step: bodies and shapes made or changed from their components and transforms. After
    // it: dynamic and moving bodies' poses written to their transforms, then trigger enters delivered.
    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void Shutdown() override;

    // Brings every body up to date with its component and transform (queries call it first).
    void SyncBodies();
    // Colliders under the point, top-most first (see Physics2D::OverlapPoint).
    std::vector<Collider2D*> CollidersAt(Vector2 point);
    // The nearest collider crossed by the segment, with where and at what fraction it was crossed.
    bool RaycastSegment(Vector2 from, Vector2 to, Collider2D*& hit, Vector2& point, Vector2& normal,
                        float& fraction);

    // --- component registration (from OnEnable / OnDisable) ---
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

  private:
    class ContactRecorder;
    struct BuildScratch;
    struct TriggerEnter {
        Ref<Collider2D> first;  // the earlier-created collider of the pair
        Ref<Collider2D> second;
        uint64_t firstSequence = 0;
        uint64_t secondSequence = 0;
        size_t reported = 0;  // place in the order Box2D reported the step's enters
    };

    b2World& EnsureWorld();
    // Bodies and shapes brought up to date with their components and transforms, masses left for later.
    void SyncShapesAndPoses();
    void SyncRigidbody(Rigidbody2D& rb);
    static bool RotationFree(const b2Body& body);
    static bool TurnsInPlace(const Rigidbody2D& rb, Vector3 position);
    static void CatchUpAngle(Rigidbody2D& rb);
    void SyncMassAndAngle(Rigidbody2D& rb);
    void SyncCollider(Collider2D& collider);
    void SyncStaticPose(Collider2D& collider);
    void BuildFixtures(Collider2D& collider, b2Body& body, const float frame[4]);
    void DestroyFixtures(Collider2D& collider);
    void DestroyBody(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void WriteBackPoses();
    void DeliverTriggerEnters();
    void OnBeginContact(Collider2D* a, Collider2D* b, bool sensor);
    void OnEndContact(Collider2D* a, Collider2D* b);
    void ApplyBodyType(Rigidbody2D& rb);
    bool Queryable(const Collider2D& collider) const;
    bool Deliverable(const Collider2D* collider) const;
    void Compact();
    // A removed body or collider leaves a hole in its list, found by the place it keeps, until Compact.
    template <class T>
    static void ClearEntry(std::vector<T*>& list, T* entry);
    template <class T>
    static void CloseHoles(std::vector<T*>& list);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    Vector2 gravity_{0, -9.81f};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Touching fixture pairs per collider pair (a concave collider has several fixtures).
    std::map<std::pair<uint64_t, uint64_t>, int> touching_;
    std::vector<TriggerEnter> pendingEnters_;
    std::vector<TriggerEnter> deliveringEnters_;
    // BuildFixtures' lists, kept to spare their allocations.
    std::unique_ptr<BuildScratch> scratch_;
    bool needsCompact_ = false;
};

}  // namespace engine
