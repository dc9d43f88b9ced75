#pragma once

namespace sdk {

// Registers the SDK layer's components that content may name ("Loom", "ScreenOrientationController") and,
// first, the framework's; calling it again does nothing.
void RegisterSdkComponents();

}  // namespace sdk
