#pragma once
#include <string>

#include "engine/core/Component.h"

// On a hit effect: plays the sound named `patlama` when the effect is created.
class Mermi_patlama : public engine::Component {
  public:
    std::string patlama;
    void Start() override;
};
