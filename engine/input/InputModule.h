#pragma once
#include "engine/core/EngineModule.h"

namespace engine {

// Step 2 of the frame: runs the next step of scripted input, then turns the raw events queued since the
// last frame into this frame's Input state. A window that reads its events in its own CollectInput must
// be added before this module.
class InputModule : public EngineModule {
  public:
    InputModule();
    void CollectInput() override;
    void Shutdown() override;
};

}  // namespace engine
