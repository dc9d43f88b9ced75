/*
 * Puts the two scene components in the component registry after the engine's own, exposing only
 * the design size as fields; the flag is set before any registering, so the body runs once.
 */
#include "framework/FrameworkComponents.h"

#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/scenes/SCameraAdjuster.h"
#include "framework/scenes/SFieldOfViewSyncScale.h"

void RegisterFrameworkComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<SCameraAdjuster>("SCameraAdjuster")
        .Field("designWidth", &SCameraAdjuster::designWidth)
        .Field("designHeight", &SCameraAdjuster::designHeight);
    engine::ComponentRegistry::Register<SFieldOfViewSyncScale>("SFieldOfViewSyncScale");
}
