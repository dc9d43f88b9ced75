#pragma once
#include "engine/core/Component.h"

// Removes its object `Saniye` seconds after creation (explosions, hit and muzzle flashes).
class KendiniYoket : public engine::Component {
  public:
    float Saniye = 1;

    void Start() override;
    void KendiniOl();
};
