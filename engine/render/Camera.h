#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking along +z from its transform's position. `orthographicSize` is half the
// view height in world units; the width follows the screen's aspect. Screen points are pixels with the
// origin at the bottom-left; their z is the distance in front of the camera.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    // World units covered by one screen pixel.
    float unitsPerPixel() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Through the main camera; with none, the point unchanged (and one logged warning per run).
    static Vector3 MainScreenToWorld(Vector3 screen);
    static Vector3 MainWorldToScreen(Vector3 world);

    void OnEnable() override;
    void OnDisable() override;
};

// Registers "Camera" (fields orthographicSize, backgroundColor) for content.
void RegisterCameraComponent();

}  // namespace engine
