#pragma once
#include "engine/core/EngineModule.h"
#include "engine/platform/Http.h"

namespace engine {

// Drives HTTP from the frame loop: answers are delivered in the poll step, before coroutines resume.
class HttpModule : public EngineModule {
  public:
    void Poll() override { Http::Poll(); }
    void Shutdown() override { Http::Shutdown(); }
};

}  // namespace engine
