#pragma once

namespace sdk {

// Registers the SDK layer's components that content may name ("Loom", "ScreenOrientationController").
void RegisterSdkComponents();

}  // namespace sdk
