#pragma once
#include "engine/core/Component.h"

// The score popup of a destroyed enemy floor: shows its coins, drifts away shrinking, and pays the
// coins into the battle's counter.
class KulePuan : public engine::Component {
  public:
    // Seconds of the rise and shrink.
    float spead = 1;
    float puan = 0;

    void Start() override;
};
