/*
 * Binds each component type to the string name content refers to it by; SCameraAdjuster also
 * exposes its two design sizes, while SFieldOfViewSyncScale registers no fields.
 */
#include "framework/FrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/scenes/SCameraAdjuster.h"
#include "framework/scenes/SFieldOfViewSyncScale.h"

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<SCameraAdjuster>("SCameraAdjuster")
        .Field("designWidth", &SCameraAdjuster::designWidth)
        .Field("designHeight", &SCameraAdjuster::designHeight);
    engine::ComponentRegistry::Register<SFieldOfViewSyncScale>("SFieldOfViewSyncScale");
}
