#pragma once

namespace engine {

// Registers every component type the engine offers content (physics, camera, drawing, UI, tweens,
// animation, audio, effects, UI packages). Each layer's own registration calls this first; calling it
// again does nothing.
void RegisterEngineComponents();

}  // namespace engine
