/*
 * Flies a bomb by turning it towards its target at intervals and setting its velocity along its
 * own right axis in each physics step. A trigger contact with an object tagged "Dusman" ends the
 * flight in damage. The target `hedef` is set from outside.
 */
#include "battle/BonusBombaEfek.h"

#include <cmath>

#include "battle/BattleSound.h"
#include "battle/FloorBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vector3;

void BonusBombaEfek::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void BonusBombaEfek::Start() {
    engine::Object::Destroy(gameObject(), kLifetime);
    BattleSound::Cal(this, "bonusbomba");
}

void BonusBombaEfek::FixedUpdate() {
    float dt = engine::Time::deltaTime();
    detatimeKontrolu += dt;
    engine::GameObject* target = hedef.get();
    // The bomb turns once more than 0.05 s have gathered, which is every third step at 0.02 s.
    // Without a target the timer runs on, so a new one is aimed at immediately.
    if (static_cast<double>(detatimeKontrolu) > 0.05 && target && !target->IsDestroying()) {
        Vector3 t = target->transform()->position();
        Vector3 p = transform()->position();
        float angle = std::atan2(t.y - p.y, t.x - 0.5f - p.x) * engine::Mathf::Rad2Deg;
        transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
        detatimeKontrolu = 0;
    }
    // A bomb whose target is gone keeps its last heading.
    if (engine::Rigidbody2D* body = rb.get()) {
        Vector3 dir = transform()->right();
        // The speed is scaled by the step: 1100 * 0.02 s gives 22 units per second.
        body->SetVelocity(engine::Vector2(dir.x, dir.y) * (kSpeed * dt));
    }
}

void BonusBombaEfek::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Dusman")) return;
    // A missing effect skips only the explosion picture; the damage below still applies.
    if (engine::Prefab effect = engine::Resources::Load("dusman/patlama/bonus_patlama")) {
        Vector3 p = go->transform()->position();
        float dx = engine::Random::Range(-0.4f, 0.4f);
        float dy = engine::Random::Range(-0.2f, 0.2f);
        engine::Object::Instantiate(effect, {p.x + dx, p.y + dy, 0}, engine::Quaternion::identity(),
                                    go->transform());
    }
    if (auto* floor = go->GetComponent<FloorBase>()) {
        // The loss is a share of the full strength, not of what is left: a total of 200 and a
        // power of 50 take 100 from any floor.
        floor->live_strong -= floor->live_strong_total * power / 100;
        floor->Salla();
    }
    engine::Object::Destroy(gameObject());
}
