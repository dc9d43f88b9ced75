#pragma once
#include <string>

#include "engine/core/Component.h"

namespace app {

// Demo: a coroutine and a delayed call that each log one line, to show the frame order working.
class DemoSequence : public engine::Component {
  public:
    float coroutineSeconds = 0.5f;
    float invokeSeconds = 1.0f;

    void Start() override;

  private:
    engine::Coroutine Run();
};

}  // namespace app
