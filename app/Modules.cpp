/*
 * Picks the audio mode, Null for headless runs, and leaves adding the modules to the engine.
 */
#include "app/Modules.h"

#include "engine/EngineModules.h"

namespace app {

void AddEngineModules(engine::World& world, const Options& options) {
    engine::AddEngineModules(world, options.headless ? engine::AudioModule::Mode::Null
                                                     : engine::AudioModule::Mode::DeviceAfterFirstFrame);
}

}  // namespace app
