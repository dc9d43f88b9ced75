#pragma once
#include "engine/core/Component.h"

// The crackle inside the electric shot: plays "elektrik_ic" when created.
class BenMermi_elektrik_ic : public engine::Component {
  public:
    void Start() override;
};
