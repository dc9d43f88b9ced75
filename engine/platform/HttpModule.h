#pragma once
#include "engine/core/EngineModule.h"
#include "engine/platform/Http.h"

namespace engine {

// Drives HTTP from the frame loop: answers are delivered in the poll step, before coroutines resume.
// Requests sent in the world's first frame go out in its second: loading libcurl (and the thirty
// libraries it needs) and opening connections would otherwise hold up the first picture.
class HttpModule : public EngineModule {
  public:
    void Poll() override {
        Http::Poll(!firstFrame_);
        firstFrame_ = false;
    }
    void Shutdown() override { Http::Shutdown(); }

  private:
    bool firstFrame_ = true;
};

}  // namespace engine
