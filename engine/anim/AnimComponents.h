#pragma once

namespace engine {

// Registers the Animator content component.
void RegisterAnimComponents();

}  // namespace engine
