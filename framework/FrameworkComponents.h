#pragma once

// Registers the publisher framework's scene components (the camera adjuster, the scale sync).
void RegisterFrameworkComponents();
