#pragma once
#include "battle/ProjectileKind.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody2D;
}

// The one behaviour of every projectile of both sides: straight shots steer towards their target and
// fly at a speed, lobbed shots follow a Bézier arc fixed at launch. The first floor of the other side
// touched takes the damage, gets a hit effect and maybe a shake.
class Projectile : public engine::Component {
  public:
    // The arc of a lobbed shot from `start` towards `target`.
    struct LobbedPath {
        float seconds;
        engine::Vector3 c1, c2, end;
    };

    Projectile(std::string component, Side side);

    float power = 10;
    engine::Ref<engine::GameObject> hedef;
    float faster = 0;
    float spead = 1;
    engine::Vector3 eskiPozisyonu;
    float detatimeKontrolu = 0;
    engine::Ref<engine::Rigidbody2D> rb;

    // The kind's values, read from its prefab.
    ProjectileKind kindValues;
    const ProjectileKind& kind() const { return kindValues; }

    // Shots never touch one another (a contact between two would do nothing): their colliders share
    // this collision group, so Box2D does not pair them up at all.
    static constexpr int kShotCollisionGroup = -1;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void KendiniYoket();

    // Lobbed path pieces, with S the start and T the target position.
    void TimeHesapla(engine::Vector3 start, engine::Vector3 target);
    engine::Vector3 DengeleStart(engine::Vector3 start, engine::Vector3 target) const;
    engine::Vector3 DengeleFinish(engine::Vector3 start, engine::Vector3 target) const;
    // The whole arc for a side, without touching any object (the three pieces above in order).
    static LobbedPath PlanLobbed(Side side, engine::Vector3 start, engine::Vector3 target, float spead);

  private:
    void FaceTowards(engine::Vector3 point);
    void Steer();
};
