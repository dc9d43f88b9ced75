#pragma once

namespace sdk {

// The screen orientations a device can be asked for (the engine has no orientation of its own: on the
// desktop an orientation is the window's shape).
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

}  // namespace sdk
