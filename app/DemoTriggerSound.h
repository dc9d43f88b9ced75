#pragma once
#include "engine/core/Component.h"

namespace app {

// Demo: plays its object's sound each time a body enters its trigger area.
class DemoTriggerSound : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    int plays() const { return plays_; }

  private:
    int plays_ = 0;
};

}  // namespace app
