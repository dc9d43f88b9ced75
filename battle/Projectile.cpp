/*
 * Moves a shot to its target floor and applies its damage. Straight shots get a velocity along
 * their own right axis in each physics step, and turn when the target has moved; lobbed ones
 * follow a Bezier curve planned once in Start. Both end in the trigger handler, which takes
 * strength from the floor hit, or by the lifetime timer if they hit nothing.
 */
#include "battle/Projectile.h"

#include <cmath>
#include <utility>

#include "battle/BattleSound.h"
#include "battle/FloorBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {
// The engine's approximate vector equality (differences below about 0.00001 count as equal).
bool Same(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

float HeightOffset(float d) {
    float ad = std::fabs(d);
    if (ad > 6) return 3;
    if (ad > 4) return 2.6f;
    if (ad > 2) return 2.3f;
    return 2;
}
// Unlike the two helpers around it, this one depends on the sign: d = 5 gives -0.5, but d = -5, a
// target above the start, gives 0.
float StartOffset(float d) {
    if (d > 6) return 0.3f;
    if (d > 4) return -0.5f;
    if (d > 2) return 0.8f;
    return 0;
}
float ExtraTime(float d) {
    float ad = std::fabs(d);
    if (ad > 6) return 0.2f;
    if (ad > 4) return 0.1f;
    if (ad > 2) return 0.05f;
    return 0;
}
}  // namespace

Projectile::Projectile(std::string component, Side side) {
    kindValues.component = std::move(component);
    kindValues.side = side;
}

// Example for the player with s = (0, 5), t = (6, 2) and spead 1: d is 3 and mirror -1, so the
// time is 1.05, c1 is (0.8, 5), c2 is (2.7, 4.3) and the end is (5.7, 2). For the enemy the end
// and c2 shift to the other side.
Projectile::LobbedPath Projectile::PlanLobbed(Side side, Vector3 s, Vector3 t, float spead) {
    float d = s.y - t.y;
    float mirror = side == Side::Player ? -1.0f : 1.0f;
    Vector3 end{t.x + mirror * 0.3f, t.y, t.z};
    return {spead + ExtraTime(d),
            {s.x + StartOffset(d), s.y, s.z},
            {end.x + mirror * 3, t.y + HeightOffset(s.y - t.y), end.z},
            end};
}

void Projectile::TimeHesapla(Vector3 start, Vector3 target) {
    // Adds to the field itself, so a second call would lengthen the flight again.
    spead += ExtraTime(start.y - target.y);
}

Vector3 Projectile::DengeleStart(Vector3 start, Vector3 target) const {
    return PlanLobbed(kind().side, start, target, spead).c1;
}

Vector3 Projectile::DengeleFinish(Vector3 start, Vector3 target) const {
    return PlanLobbed(kind().side, start, target, spead).c2;
}

void Projectile::Awake() {
    for (engine::Collider2D* collider : gameObject()->GetComponents<engine::Collider2D>())
        collider->SetCollisionGroup(kShotCollisionGroup);
}

void Projectile::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    // Removes shots that never hit, whether or not they have a target.
    Invoke("KendiniYoket", kind().lifetime, [this] { KendiniYoket(); });
    engine::GameObject* target = hedef.get();
    // Steer compares against this position, so a shot keeps the rotation it was created with until
    // its target moves.
    if (target) eskiPozisyonu = target->transform()->position();
    if (kind().lobbed && target) {
        Vector3 s = transform()->position();
        Vector3 t = eskiPozisyonu;
        LobbedPath path = PlanLobbed(kind().side, s, t, spead);
        TimeHesapla(s, t);
        // The end point comes first, then its two control points. The duration is spead as just
        // raised by TimeHesapla: 1 becomes 1.1 for a height difference of 5.
        engine::tween::Tweens::Path(transform(), {path.end, path.c1, path.c2}, spead,
                                    engine::tween::PathType::CubicBezier)
            ->SetLookAt(engine::tween::PathLookAxis::Right);
    }
    if (!kind().launchSound.empty()) BattleSound::Cal(this, kind().launchSound);
}

void Projectile::FaceTowards(Vector3 point) {
    Vector3 p = transform()->position();
    float angle = std::atan2(point.y - p.y, point.x - p.x) * engine::Mathf::Rad2Deg;
    transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
}

void Projectile::Steer() {
    engine::GameObject* target = hedef.get();
    // Looks at the target about every 0.05 seconds. Once the target is gone, a straight shot flies
    // on in its last direction.
    if (static_cast<double>(detatimeKontrolu) > 0.05 && target && !target->IsDestroying()) {
        Vector3 now = target->transform()->position();
        if (!Same(now, eskiPozisyonu)) {
            FaceTowards(now);
            eskiPozisyonu = now;
        }
        detatimeKontrolu = 0;
    }
    detatimeKontrolu += engine::Time::deltaTime();
}

void Projectile::FixedUpdate() {
    Steer();
    // The tween moves a lobbed shot, so no velocity is set for it.
    if (kind().lobbed) return;
    float speed = kind().fixedSpeed > 0 ? kind().fixedSpeed : faster;
    if (engine::Rigidbody2D* body = rb.get()) {
        Vector3 dir = transform()->right();
        // The speed is scaled by the step length before it becomes a velocity: 500 at a step of
        // 0.02 seconds gives 10.
        body->SetVelocity(engine::Vector2(dir.x, dir.y) * (speed * engine::Time::deltaTime()));
    }
}

void Projectile::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    // Floors of the shot's own side and other objects are passed through without effect.
    if (!go || !go->CompareTag(kind().side == Side::Player ? "Dusman" : "Ben")) return;
    FloorBase* floor = go->GetComponent<FloorBase>();
    if (!floor) return;
    engine::Prefab effect = engine::Resources::Load(kind().hitEffect);
    // Without an effect prefab only the picture is missing; the damage below still counts.
    if (effect) {
        Vector3 at = go->transform()->position();
        // An exact hit shows at the floor's own position; otherwise the effect is scattered, up to
        // hitSpread either way on each axis, and its z becomes 0.
        if (!kind().exactHit) {
            float dx = engine::Random::Range(-kind().hitSpread.x, kind().hitSpread.x);
            float dy = engine::Random::Range(-kind().hitSpread.y, kind().hitSpread.y);
            at = {at.x + dx, at.y + dy, 0};
        }
        engine::Object::Instantiate(effect, at, engine::Quaternion::identity(), go->transform());
    }
    floor->live_strong -= power;
    if (kind().shakes) floor->Salla();
    engine::Object::Destroy(gameObject());
}

void Projectile::KendiniYoket() {
    engine::Object::Destroy(gameObject());
}
