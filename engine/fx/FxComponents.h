#pragma once

namespace engine {

// Registers the effect components (the particle emitter) for content.
void RegisterFxComponents();

}  // namespace engine
