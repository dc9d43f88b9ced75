#pragma once

// Registers the publisher framework's scene components (the camera adjuster, the scale sync) and, first,
// the engine's; calling it again does nothing.
void RegisterFrameworkComponents();
