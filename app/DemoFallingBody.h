#pragma once
#include "engine/core/Component.h"

namespace app {

// Demo: sits on a trigger area and logs one line the first time a dynamic body falls into it, to show
// bodies, gravity and trigger enters working.
class DemoFallingBody : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    bool reported_ = false;
};

}  // namespace app
