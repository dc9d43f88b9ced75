#pragma once
#include "engine/core/Component.h"

// The healing picture on a floor the potion was used on; it removes itself `kendiniYoket` after it
// was created.
class IlestirmeEfekti : public engine::Component {
  public:
    float kendiniYoket = 1.5f;

    void Start() override;
};
