#pragma once
#include "engine/audio/AudioModule.h"

namespace engine {

class World;

// Adds the engine's frame modules a world lacks, in the order the frame needs them: input, the UI that
// takes its presses, physics, tweens, UI packages and audio. Rendering and HTTP are the window's and the
// game's to add.
void AddEngineModules(World& world, AudioModule::Mode audio);

}  // namespace engine
