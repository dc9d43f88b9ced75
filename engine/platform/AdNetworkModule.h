#pragma once
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetwork.h"

namespace engine {

// Drives the advert network stand-in from the frame loop on real time.
class AdNetworkModule : public EngineModule {
  public:
    void Poll() override { AdNetwork::Update(Time::unscaledDeltaTime()); }
};

}  // namespace engine
