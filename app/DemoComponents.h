#pragma once

namespace app {

// Registers the components of the engine demo scene.
void RegisterDemoComponents();

}  // namespace app
