#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

// The homing bomb: steers towards a point just left of its target floor in the physics step and
// explodes on the first enemy floor it touches, which loses `power` percent of its full strength. It
// removes itself 10 s after its creation at the latest.
class BonusBombaEfek : public engine::Component {
  public:
    static constexpr float kLifetime = 10;
    static constexpr float kSpeed = 1100;

    float power = 50;
    engine::Ref<engine::GameObject> hedef;
    engine::Ref<engine::Rigidbody2D> rb;
    float detatimeKontrolu = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
