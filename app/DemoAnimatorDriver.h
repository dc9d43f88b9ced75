#pragma once
#include <string>

#include "engine/core/Component.h"

namespace app {

// Demo: drives the animator of its object as the game does: fires `trigger` every `interval` seconds
// (reset, then set, as weapons do), and sets the bool `boolName` true at start. With a sound source
// on the object, each firing plays it.
class DemoAnimatorDriver : public engine::Component {
  public:
    std::string trigger;
    float interval = 1;
    std::string boolName;

    void Start() override;

  private:
    engine::Coroutine Fire();
};

}  // namespace app
