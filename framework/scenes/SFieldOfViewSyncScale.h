#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// Keeps its object's scale in step with the camera adjuster: the scale it had when created, times the
// adjuster's fixScale, updated whenever the adjuster recomputes.
class SFieldOfViewSyncScale : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Apply();

    engine::Vector3 _rawScale{1, 1, 1};
    bool registered_ = false;
};
