#pragma once
#include "engine/core/Component.h"

// The shield around one of the player's floors: every enemy projectile entering its trigger area is
// destroyed at once. It removes itself `yoketSaniye` after it was created.
class KorumaEfekti : public engine::Component {
  public:
    float yoketSaniye = 10;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
