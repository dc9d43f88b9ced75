#pragma once
#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Adds the engine's and the layers' frame modules to a new World, in the order the frame needs them
// (input before the UI that consumes it). The window's render module is added by the app after these.
void AddEngineModules(engine::World& world, const Options& options);

}  // namespace app
