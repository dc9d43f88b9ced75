#include "engine/physics/PhysicsModule.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Smallest piece area and edge the physics polygon accepts without degenerating.
constexpr float kMinPieceArea = 1e-5f;
constexpr float kMinEdge = 0.5f * b2_linearSlop;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The body angle of a world rotation: the direction of the object's x axis in the view plane.
float AngleOf(const Quaternion& rotation) {
    Vector3 right = rotation * Vector3::right();
    if (std::fabs(right.x) < 1e-9f && std::fabs(right.y) < 1e-9f) return 0;
    return std::atan2(right.y, right.x);
}

// Maps the object's local xy plane (scale and mirroring included) into the body's frame, which is
// turned by the angle of the object's x axis: {a, b, c, d} maps (x, y) to (a x + c y, b x + d y).
void ShapeFrame(const Quaternion& rot, const Vector3& scale, float out[4]) {
    Vector3 r = rot * Vector3(scale.x, 0, 0);
    Vector3 u = rot * Vector3(0, scale.y, 0);
    float angle = AngleOf(rot);
    float c = std::cos(-angle), s = std::sin(-angle);
    out[0] = c * r.x - s * r.y;
    out[1] = s * r.x + c * r.y;
    out[2] = c * u.x - s * u.y;
    out[3] = s * u.x + c * u.y;
}

// Bit for bit equal (so the same inputs give the same result, signed zeros included).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

b2Vec2 Map(const float f[4], Vector2 p) {
    return {f[0] * p.x + f[2] * p.y, f[1] * p.x + f[3] * p.y};
}

float PolygonArea(const std::vector<b2Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += b2Cross(p[i], p[(i + 1) % p.size()]);
    return twice * 0.5f;
}

// A piece mapped into the body frame, ready to become a Box2D shape; false when it degenerated.
bool MakeShape(const ColliderPiece& piece, Vector2 offset, const float frame[4], b2CircleShape& circle,
               b2PolygonShape& polygon) {
    if (piece.circle) {
        float sx = std::hypot(frame[0], frame[1]), sy = std::hypot(frame[2], frame[3]);
        circle.m_radius = piece.radius * std::max(sx, sy);
        circle.m_p = Map(frame, piece.center + offset);
        return circle.m_radius > kMinEdge;
    }
    if (piece.points.size() < 3 || piece.points.size() > b2_maxPolygonVertices) return false;
    std::vector<b2Vec2> points;
    for (const Vector2& p : piece.points) points.push_back(Map(frame, p + offset));
    if (PolygonArea(points) < 0) std::reverse(points.begin(), points.end());  // mirrored frame
    if (PolygonArea(points) < kMinPieceArea) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (b2Distance(points[i], points[(i + 1) % points.size()]) < kMinEdge) return false;
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    return true;
}

// The fixture's shape holds exactly these values already (bit for bit), so writing them changes nothing.
bool SameShape(const b2Shape& now, const b2Shape& made) {
    if (now.GetType() != made.GetType() || !SameBits(now.m_radius, made.m_radius)) return false;
    if (now.GetType() == b2Shape::e_circle)
        return SameBits(static_cast<const b2CircleShape&>(now).m_p,
                        static_cast<const b2CircleShape&>(made).m_p);
    const auto& a = static_cast<const b2PolygonShape&>(now);
    const auto& b = static_cast<const b2PolygonShape&>(made);
    if (a.m_count != b.m_count || !SameBits(a.m_centroid, b.m_centroid)) return false;
    const size_t bytes = sizeof(b2Vec2) * static_cast<size_t>(a.m_count);
    return std::memcmp(a.m_vertices, b.m_vertices, bytes) == 0 &&
           std::memcmp(a.m_normals, b.m_normals, bytes) == 0;
}

// The shape, at the fixture's body, lies inside the box the fixture's broad-phase proxy was last given
// (a disabled body has no proxy: there is nothing to fit).
bool InsideItsBox(const b2Fixture& fixture, const b2Shape& shape) {
    if (!fixture.GetBody()->IsEnabled()) return true;
    b2AABB box;
    shape.ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    const b2AABB& held = fixture.GetAABB(0);
    return held.lowerBound.x <= box.lowerBound.x && held.lowerBound.y <= box.lowerBound.y &&
           box.upperBound.x <= held.upperBound.x && box.upperBound.y <= held.upperBound.y;
}

}  // namespace

// Box2D reports contacts during the step; they are only recorded here and handled after it.
class PhysicsModule::ContactRecorder : public b2ContactListener {
  public:
    explicit ContactRecorder(PhysicsModule& module) : module_(module) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        module_.OnBeginContact(ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor());
    }
    void EndContact(b2Contact* contact) override {
        module_.OnEndContact(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

  private:
    PhysicsModule& module_;
};

struct PhysicsModule::BuildScratch {
    std::vector<ColliderPiece> pieces;
    std::vector<b2CircleShape> circles;
    std::vector<b2PolygonShape> polygons;
    std::vector<b2Shape*> shapes;
};

PhysicsModule::PhysicsModule()
    : recorder_(std::make_unique<ContactRecorder>(*this)), scratch_(std::make_unique<BuildScratch>()) {}

PhysicsModule::~PhysicsModule() {
    Shutdown();
}

PhysicsModule& PhysicsModule::Current() {
    World& world = World::Current();
    if (auto* module = world.GetModule<PhysicsModule>()) return *module;
    return *world.AddModule<PhysicsModule>();
}

b2World& PhysicsModule::EnsureWorld() {
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
        world_->SetContactListener(recorder_.get());
        // Sleeping bodies miss contacts with bodies moved onto them by code; the scenes are small.
        world_->SetAllowSleeping(false);
    }
    return *world_;
}

void PhysicsModule::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    if (world_) world_->SetGravity({gravity.x, gravity.y});
}

// --- registration ---

void PhysicsModule::Add(Rigidbody2D& rb) {
    if (rb.module_ == this) return;
    rb.module_ = this;
    rb.transform_ = rb.transform();
    rb.settingsDirty_ = rb.massDirty_ = true;
    rb.moduleIndex_ = bodies_.size();
    bodies_.push_back(&rb);
    // Colliders already on the object move from their own static bodies onto this one.
    for (Collider2D* c : rb.gameObject()->GetComponents<Collider2D>()) {
        if (c->module_ != this || c->rigidbody_ == &rb) continue;
        DestroyFixtures(*c);
        c->rigidbody_ = &rb;
        c->builtVersion_ = 0;
        rb.colliders_.push_back(c);
    }
}

void PhysicsModule::Remove(Rigidbody2D& rb) {
    if (rb.module_ != this) return;
    DestroyBody(rb);
    for (Collider2D* c : rb.colliders_) {
        c->rigidbody_ = nullptr;
        c->builtVersion_ = 0;  // falls back to a static body of its own at the next sync
    }
    rb.colliders_.clear();
    rb.module_ = nullptr;
    ClearEntry(bodies_, &rb);
    needsCompact_ = true;
}

void PhysicsModule::Add(Collider2D& c) {
    if (c.module_ == this) return;
    c.module_ = this;
    c.transform_ = c.transform();
    c.builtVersion_ = 0;
    c.moduleIndex_ = colliders_.size();
    colliders_.push_back(&c);
    Rigidbody2D* rb = c.gameObject()->GetComponent<Rigidbody2D>();
    if (rb && rb->module_ == this) {
        c.rigidbody_ = rb;
        rb->colliders_.push_back(&c);
        rb->settingsDirty_ = true;  // a kinematic body's kind depends on its colliders
    }
}

void PhysicsModule::Remove(Collider2D& c) {
    if (c.module_ != this) return;
    DestroyFixtures(c);
    if (Rigidbody2D* rb = c.rigidbody_) {
        std::erase(rb->colliders_, &c);
        rb->settingsDirty_ = rb->massDirty_ = true;
    }
    c.rigidbody_ = nullptr;
    c.module_ = nullptr;
    ClearEntry(colliders_, &c);
    needsCompact_ = true;
}

void PhysicsModule::OnObjectDestroyed(GameObject& object) {
    for (auto& component : object.components()) {
        if (auto* c = ComponentCast<Collider2D>(component.get()))
            Remove(*c);
        else if (auto* rb = ComponentCast<Rigidbody2D>(component.get()))
            Remove(*rb);
    }
}

void PhysicsModule::Shutdown() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb) continue;
        rb->module_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        c->module_ = nullptr;
        c->rigidbody_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    bodies_.clear();
    colliders_.clear();
    pendingEnters_.clear();
    touching_.clear();
    world_.reset();
}

template <class T>
void PhysicsModule::ClearEntry(std::vector<T*>& list, T* entry) {
    if (entry->moduleIndex_ < list.size() && list[entry->moduleIndex_] == entry) {
        list[entry->moduleIndex_] = nullptr;
        return;
    }
    std::replace(list.begin(), list.end(), entry, static_cast<T*>(nullptr));
}

template <class T>
void PhysicsModule::CloseHoles(std::vector<T*>& list) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->moduleIndex_ = i;
}

void PhysicsModule::Compact() {
    CloseHoles(bodies_);
    CloseHoles(colliders_);
    needsCompact_ = false;
}

// --- bodies and shapes ---

void PhysicsModule::DestroyFixtures(Collider2D& c) {
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);  // takes its fixtures along
        c.ownBody_ = nullptr;
    } else if (c.rigidbody_ && c.rigidbody_->body_) {
        for (b2Fixture* f : c.fixtures_) c.rigidbody_->body_->DestroyFixture(f);
        c.rigidbody_->massDirty_ = true;
    }
    c.fixtures_.clear();
}

void PhysicsModule::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Keep what the body knew for a later re-creation (the object enabled again).
    rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
    rb.angularVelocityDeg_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.angleBehind_ = false;  // a new body takes the transform's angle
    for (Collider2D* c : rb.colliders_) {
        c->fixtures_.clear();
        c->builtVersion_ = 0;
    }
}

void PhysicsModule::ApplyBodyType(Rigidbody2D& rb) {
    b2BodyType type = b2_dynamicBody;
    float gravity = rb.gravityScale_;
    if (rb.bodyType_ == RigidbodyType2D::Static) {
        type = b2_staticBody;
    } else if (rb.bodyType_ == RigidbodyType2D::Kinematic) {
        // Box2D reports no contacts between two non-dynamic bodies, but a kinematic trigger must see static
        // colliders. A kinematic body whose colliders are all triggers is therefore simulated as a dynamic
        // body without gravity: triggers exert no forces, so it moves exactly as a kinematic one would.
        bool triggersOnly =
            !rb.colliders_.empty() && std::all_of(rb.colliders_.begin(), rb.colliders_.end(),
                                                  [](const Collider2D* c) { return c->isTrigger(); });
        type = triggersOnly ? b2_dynamicBody : b2_kinematicBody;
        gravity = 0;
    }
    if (rb.body_->GetType() != type) {
        rb.body_->SetType(type);
        rb.massDirty_ = true;
    }
    rb.body_->SetGravityScale(gravity);
    rb.body_->SetFixedRotation(rb.freezeRotation_ && rb.bodyType_ == RigidbodyType2D::Dynamic);
    if (rb.body_->IsEnabled() != rb.simulated_) rb.body_->SetEnabled(rb.simulated_);
}

void PhysicsModule::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    if (rb.body_->GetType() != b2_dynamicBody) return;
    rb.body_->ResetMassData();
    b2MassData data;
    rb.body_->GetMassData(&data);
    if (data.mass > 0) {
        float factor = rb.mass_ / data.mass;
        data.mass = rb.mass_;
        data.I *= factor;
    } else {
        data = {rb.mass_, {0, 0}, 0};
    }
    rb.body_->SetMassData(&data);
}

void PhysicsModule::SyncRigidbody(Rigidbody2D& rb) {
    Transform& t = *rb.transform_;
    if (rb.hasMoveTarget_) {
        rb.hasMoveTarget_ = false;
        Vector3 p = t.position();
        t.SetPosition({rb.moveTarget_.x, rb.moveTarget_.y, p.z});
    }
    const uint64_t stamp = t.poseStamp();
    if (!rb.body_) {
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {position.x, position.y};
        def.angle = AngleOf(rotation);
        def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
        def.angularVelocity = rb.angularVelocityDeg_ * Mathf::Deg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = EnsureWorld().CreateBody(&def);
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
        rb.syncedStamp_ = stamp;
        rb.settingsDirty_ = rb.massDirty_ = true;
    }
    if (rb.settingsDirty_) {
        rb.settingsDirty_ = false;
        ApplyBodyType(rb);
    }
    if (stamp != rb.syncedStamp_) {
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        if (position != rb.syncedPosition_ || rotation != rb.syncedRotation_) {
            if (TurnsInPlace(rb, position)) {
                rb.angleBehind_ = true;
            } else {
                rb.body_->SetTransform({position.x, position.y}, AngleOf(rotation));
                rb.angleBehind_ = false;
            }
            rb.syncedPosition_ = position;
            rb.syncedRotation_ = rotation;
        }
        rb.syncedStamp_ = stamp;
    }
    if (rb.bodyType_ == RigidbodyType2D::Dynamic) {
        if (rb.pendingImpulse_ != Vector2{})
            rb.body_->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
        if (rb.pendingForce_ != Vector2{})
            rb.body_->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    }
    rb.pendingImpulse_ = rb.pendingForce_ = {};
}

// A body whose shapes are all trigger circles about its origin, with its centre of mass there and no
// spin: its angle changes nothing Box2D works out (where its shapes are, what they touch, how it moves),
// and as triggers take no collision response nothing but code can make it spin.
bool PhysicsModule::RotationFree(const b2Body& body) {
    if (body.GetAngularVelocity() != 0 || body.GetLocalCenter().x != 0 || body.GetLocalCenter().y != 0)
        return false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_circle || !f->IsSensor()) return false;
        const b2Vec2& centre = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
        if (centre.x != 0 || centre.y != 0) return false;
    }
    return true;
}

// Code turned the object without moving it (a shot steering at its target): for a rotation-free body
// the angle is left behind, which spares Box2D re-fitting the body in its broad-phase twice.
bool PhysicsModule::TurnsInPlace(const Rigidbody2D& rb, Vector3 position) {
    const b2Vec2& now = rb.body_->GetPosition();
    return SameBits(position.x, now.x) && SameBits(position.y, now.y) && RotationFree(*rb.body_);
}

void PhysicsModule::CatchUpAngle(Rigidbody2D& rb) {
    rb.body_->SetTransform(rb.body_->GetPosition(), AngleOf(rb.transform_->rotation()));
    rb.angleBehind_ = false;
}

void PhysicsModule::SyncStaticPose(Collider2D& c) {
    Transform& t = *c.transform_;
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (!c.ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {position.x, position.y};
        def.angle = AngleOf(rotation);
        c.ownBody_ = EnsureWorld().CreateBody(&def);
    } else if (position != c.syncedPosition_ || rotation != c.syncedRotation_) {
        c.ownBody_->SetTransform({position.x, position.y}, AngleOf(rotation));
    }
    c.syncedPosition_ = position;
    c.syncedRotation_ = rotation;
}

void PhysicsModule::SyncCollider(Collider2D& c) {
    b2Body* body = nullptr;
    if (c.rigidbody_) {
        body = c.rigidbody_->body_;
        if (!body) return;  // the body comes with its Rigidbody2D's sync
    } else {
        body = c.ownBody_;
    }
    // Nothing to do while the shape and every transform up the chain are as they were at the last sync.
    const uint64_t stamp = c.transform_->poseStamp();
    if (body && c.builtVersion_ == c.shapeVersion_ && stamp == c.syncedStamp_) return;
    if (!c.rigidbody_) {
        SyncStaticPose(c);
        body = c.ownBody_;
    }
    // Most moving objects only move: the frame (trigonometry) is worked out again only when rotation or
    // scale changed.
    const Quaternion rotation = c.transform_->rotation();
    const Vector3 scale = c.transform_->lossyScale();
    if (!c.hasFrame_ || !SameBits(rotation, c.frameRotation_) || !SameBits(scale, c.frameScale_)) {
        ShapeFrame(rotation, scale, c.frame_);
        c.frameRotation_ = rotation;
        c.frameScale_ = scale;
        c.hasFrame_ = true;
    }
    if (c.builtVersion_ != c.shapeVersion_ || !std::equal(c.frame_, c.frame_ + 4, c.builtFrame_))
        BuildFixtures(c, *body, c.frame_);
    c.syncedStamp_ = stamp;
}

void PhysicsModule::BuildFixtures(Collider2D& c, b2Body& body, const float frame[4]) {
    // The module's lists: a moving, turning shape is rebuilt many times a second.
    std::vector<ColliderPiece>& pieces = scratch_->pieces;
    std::vector<b2CircleShape>& circles = scratch_->circles;
    std::vector<b2PolygonShape>& polygons = scratch_->polygons;
    std::vector<b2Shape*>& shapes = scratch_->shapes;
    pieces.clear();
    c.LocalPieces(pieces);
    circles.resize(pieces.size());
    polygons.resize(pieces.size());
    shapes.clear();
    for (size_t i = 0; i < pieces.size(); ++i)
        if (MakeShape(pieces[i], c.offset(), frame, circles[i], polygons[i]))
            shapes.push_back(pieces[i].circle ? static_cast<b2Shape*>(&circles[i]) : &polygons[i]);
    if (shapes.empty() && !pieces.empty() && c.builtVersion_ != c.shapeVersion_)
        Log::Warning("Collider2D on '" + c.name() + "': the shape is too small to collide");

    // Changing the shapes in place keeps the contacts, so a collider that is rescaled (a pulse, say) does
    // not report its trigger enters again.
    bool sameLayout = shapes.size() == c.fixtures_.size();
    for (size_t i = 0; sameLayout && i < shapes.size(); ++i)
        sameLayout = shapes[i]->GetType() == c.fixtures_[i]->GetType();
    // A frame-only rebuild (a turn) that makes the same shapes leaves the body's kind and mass alone; a
    // change of the collider itself (shape, trigger flag, group) always has them looked at again.
    const bool versionChanged = c.builtVersion_ != c.shapeVersion_;
    bool changed = !sameLayout;
    bool outgrown = false;
    const auto group = static_cast<int16>(c.collisionGroup());
    if (sameLayout) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Fixture* f = c.fixtures_[i];
            if (f->GetFilterData().groupIndex != group) {
                b2Filter filter = f->GetFilterData();
                filter.groupIndex = group;
                f->SetFilterData(filter);  // looks at the fixture's pairs again in the next step
            }
            // A turn changes the frame by rounding only: the shapes often come out the same bits, and then
            // the body, its mass and the broad-phase are left as they are.
            if (SameShape(*f->GetShape(), *shapes[i]) && f->IsSensor() == c.isTrigger()) continue;
            changed = true;
            if (!InsideItsBox(*f, *shapes[i])) outgrown = true;
            if (shapes[i]->GetType() == b2Shape::e_circle)
                *static_cast<b2CircleShape*>(f->GetShape()) = *static_cast<b2CircleShape*>(shapes[i]);
            else
                *static_cast<b2PolygonShape*>(f->GetShape()) = *static_cast<b2PolygonShape*>(shapes[i]);
            f->SetSensor(c.isTrigger());
        }
        // A shape that grew out of the box the broad-phase holds for it is fitted again now, so the step
        // finds its new pairs before it tests contacts; one still inside that box already has them all.
        if (outgrown) body.SetTransform(body.GetPosition(), body.GetAngle());
    } else {
        for (b2Fixture* f : c.fixtures_) body.DestroyFixture(f);
        c.fixtures_.clear();
        for (b2Shape* shape : shapes) {
            b2FixtureDef def;
            def.shape = shape;
            def.density = 1.0f;
            def.friction = 0.4f;
            def.isSensor = c.isTrigger();
            def.filter.groupIndex = group;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            c.fixtures_.push_back(body.CreateFixture(&def));
        }
    }
    c.builtVersion_ = c.shapeVersion_;
    std::copy(frame, frame + 4, c.builtFrame_);
    if (!changed && !versionChanged) return;
    if (Rigidbody2D* rb = c.rigidbody_) {
        rb->massDirty_ = true;
        if (rb->bodyType_ == RigidbodyType2D::Kinematic)
            ApplyBodyType(*rb);  // the trigger flag may have changed
    }
}

void PhysicsModule::SyncBodies() {
    SyncShapesAndPoses();
    for (Rigidbody2D* rb : bodies_)
        if (rb && rb->body_) SyncMassAndAngle(*rb);
}

void PhysicsModule::SyncMassAndAngle(Rigidbody2D& rb) {
    // Shapes are built in the frame of the object's x axis, so a body that is no longer rotation-free
    // (new shapes, a spin set) takes the angle it was left behind on.
    const bool recheck = rb.angleBehind_ && (rb.massDirty_ || rb.spinSet_);
    rb.spinSet_ = false;
    if (rb.massDirty_) ApplyMass(rb);
    if (recheck && !RotationFree(*rb.body_)) CatchUpAngle(rb);
}

void PhysicsModule::SyncShapesAndPoses() {
    if (needsCompact_) Compact();
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]) SyncRigidbody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]) SyncCollider(*colliders_[i]);
}

// --- the step ---

void PhysicsModule::FixedStep(float dt) {
    SyncShapesAndPoses();
    if (!world_) return;
    // The masses, and each body's pose before the step, in one pass.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || !rb->body_) continue;
        SyncMassAndAngle(*rb);
        const b2Vec2& p = rb->body_->GetPosition();
        rb->stepStartX_ = p.x;
        rb->stepStartY_ = p.y;
        rb->stepStartAngle_ = rb->body_->GetAngle();
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBackPoses();
    DeliverTriggerEnters();
}

void PhysicsModule::WriteBackPoses() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
        b2Vec2 p = rb->body_->GetPosition();
        float angle = rb->body_->GetAngle();
        bool moved = p.x != rb->stepStartX_ || p.y != rb->stepStartY_;
        bool turned = angle != rb->stepStartAngle_;
        if (!moved && !turned) continue;
        Transform& t = *rb->transform_;
        if (moved) t.SetPosition({p.x, p.y, t.position().z});
        if (turned)
            t.SetRotation(
                Quaternion::AngleAxis((angle - rb->stepStartAngle_) * Mathf::Rad2Deg, Vector3::forward()) *
                t.rotation());
        // Read back what the transform holds, so rounding through a parent does not count as a move by code.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
        const uint64_t before = rb->syncedStamp_;
        rb->syncedStamp_ = t.poseStamp();
        // A move leaves the shapes' frame (rotation and scale) as it was: colliders that were up to date
        // still are, and the next sync passes them by.
        if (turned) continue;
        for (Collider2D* c : rb->colliders_)
            if (c->syncedStamp_ == before) c->syncedStamp_ = rb->syncedStamp_;
    }
}

void PhysicsModule::OnBeginContact(Collider2D* a, Collider2D* b, bool sensor) {
    if (a->creationSequence() > b->creationSequence()) std::swap(a, b);
    int& count = touching_[{a->creationSequence(), b->creationSequence()}];
    if (++count == 1 && sensor)
        pendingEnters_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), a->creationSequence(),
                                  b->creationSequence(), pendingEnters_.size()});
}

void PhysicsModule::OnEndContact(Collider2D* a, Collider2D* b) {
    uint64_t sa = a->creationSequence(), sb = b->creationSequence();
    auto it = touching_.find({std::min(sa, sb), std::max(sa, sb)});
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

bool PhysicsModule::Deliverable(const Collider2D* c) const {
    if (!c || c->module_ != this) return false;
    const GameObject* go = c->gameObject();
    return go && !go->IsDestroying() && go->activeInHierarchy() && c->enabled();
}

void PhysicsModule::DeliverTriggerEnters() {
    if (pendingEnters_.empty()) return;
    // The two lists trade places at each delivery, so neither is allocated again.
    std::vector<TriggerEnter>& enters = deliveringEnters_;
    enters.clear();
    enters.swap(pendingEnters_);
    // In the order of the pairs' creation; pairs that compare equal keep the order Box2D reported them in.
    std::sort(enters.begin(), enters.end(), [](const TriggerEnter& x, const TriggerEnter& y) {
        return std::tuple(x.firstSequence, x.secondSequence, x.reported) <
               std::tuple(y.firstSequence, y.secondSequence, y.reported);
    });
    World& world = World::Current();
    for (const TriggerEnter& e : enters) {
        // Checked before each delivery: a handler may destroy either side (a projectile on its first hit).
        if (!Deliverable(e.first.get()) || !Deliverable(e.second.get())) continue;
        world.SendTriggerEnter(*e.first->gameObject(), e.second.get());
        if (!Deliverable(e.first.get()) || !Deliverable(e.second.get())) continue;
        world.SendTriggerEnter(*e.second->gameObject(), e.first.get());
    }
}

// --- queries ---

bool PhysicsModule::Queryable(const Collider2D& c) const {
    const GameObject* go = c.gameObject();
    if (c.module_ != this || !go || go->IsDestroying() || !go->activeInHierarchy()) return false;
    if (go->layer() == Layers::IgnoreRaycast) return false;
    return c.fixtures_.empty() || c.fixtures_.front()->GetBody()->IsEnabled();
}

std::vector<Collider2D*> PhysicsModule::CollidersAt(Vector2 point) {
    SyncBodies();
    std::vector<Collider2D*> found;
    if (!world_) return found;
    struct PointQuery : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*>* found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            if (fixture->TestPoint(point) && std::find(found->begin(), found->end(), c) == found->end())
                found->push_back(c);
            return true;
        }
    } query;
    query.point = {point.x, point.y};
    query.found = &found;
    b2AABB box{{point.x - 1e-4f, point.y - 1e-4f}, {point.x + 1e-4f, point.y + 1e-4f}};
    world_->QueryAABB(&query, box);
    std::erase_if(found, [this](Collider2D* c) { return !Queryable(*c); });
    std::sort(found.begin(), found.end(), [](Collider2D* x, Collider2D* y) {
        float zx = x->transform()->position().z, zy = y->transform()->position().z;
        if (zx != zy) return zx < zy;
        return x->creationSequence() > y->creationSequence();
    });
    return found;
}

bool PhysicsModule::RaycastSegment(Vector2 from, Vector2 to, Collider2D*& hit, Vector2& point,
                                   Vector2& normal, float& fraction) {
    SyncBodies();
    hit = nullptr;
    if (!world_ || from == to) return false;
    struct RayQuery : b2RayCastCallback {
        PhysicsModule* module;
        Collider2D* hit = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
            Collider2D* c = ColliderOf(fixture);
            if (!module->Queryable(*c)) return -1;  // look through it
            // At equal fractions the later-created collider is on top, as in the point query.
            if (!hit || f < fraction || (f == fraction && c->creationSequence() > hit->creationSequence())) {
                hit = c;
                point = p;
                normal = n;
                fraction = f;
            }
            return f;
        }
    } query;
    query.module = this;
    world_->RayCast(&query, {from.x, from.y}, {to.x, to.y});
    if (!query.hit) return false;
    hit = query.hit;
    point = {query.point.x, query.point.y};
    normal = {query.normal.x, query.normal.y};
    fraction = query.fraction;
    return true;
}

}  // namespace engine

// Box2D times every phase of a step for b2World::GetProfile, reading the wall clock a few dozen
// times per step: a seventh of a headless battle's time went there. Nothing in this engine reads
// that profile, and the packaged library is built with the timers on, so the engine defines the
// timer's members itself. The library calls them through its procedure linkage table, so the
// dynamic linker binds those calls to these definitions; the profile then reads zero. They live
// in this file because it owns the b2World: any program that steps a world links them.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
