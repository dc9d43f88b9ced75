#pragma once
#include "engine/core/Component.h"

// A trigger area around the playing field that removes stray projectiles of both sides.
class BosMermileriYoket : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
