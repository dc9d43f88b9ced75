/*
 * Converts points between screen pixels and world units, using a shared list of enabled cameras.
 * OnEnable and OnDisable change that list, main() picks from it, and MainScreenToWorld and
 * MainWorldToScreen go through the pick. Both directions use unitsPerPixel, so one undoes the
 * other while the camera and the screen size stay the same.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
bool warnedNoCamera = false;

float ScreenWidth() {
    return static_cast<float>(std::max(Screen::width(), 1));
}
// Held at 1 or more because aspect() and unitsPerPixel() divide by it.
float ScreenHeight() {
    return static_cast<float>(std::max(Screen::height(), 1));
}

void WarnNoCamera() {
    if (warnedNoCamera) return;
    warnedNoCamera = true;
    Log::Warning("Camera: no camera in the scene; screen and world points are taken as the same");
}
}  // namespace

Camera* Camera::main() {
    auto& cameras = EnabledCameras();
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    // Does nothing when the camera isn't listed. The list holds plain pointers, so a camera has to
    // leave it before it is destroyed.
    std::erase(EnabledCameras(), this);
}

float Camera::aspect() const {
    return ScreenWidth() / ScreenHeight();
}

// A size of zero or below would collapse the view; the smallest usable one stands in.
float Camera::unitsPerPixel() const {
    // With orthographicSize 5 and a height of 1000 pixels, one pixel covers 2 * 5 / 1000 = 0.01
    // units.
    return 2.0f * std::max(orthographicSize, 1e-4f) / ScreenHeight();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float upp = unitsPerPixel();
    Vector3 local{(screen.x - ScreenWidth() * 0.5f) * upp, (screen.y - ScreenHeight() * 0.5f) * upp,
                  screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float upp = unitsPerPixel();
    // The steps of ScreenToWorldPoint in reverse: the position comes off before the rotation is
    // undone.
    Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
    return {local.x / upp + ScreenWidth() * 0.5f, local.y / upp + ScreenHeight() * 0.5f, local.z};
}

Vector3 Camera::MainScreenToWorld(Vector3 screen) {
    if (Camera* cam = main()) return cam->ScreenToWorldPoint(screen);
    WarnNoCamera();
    return screen;
}

Vector3 Camera::MainWorldToScreen(Vector3 world) {
    if (Camera* cam = main()) return cam->WorldToScreenPoint(world);
    WarnNoCamera();
    return world;
}

void RegisterCameraComponent() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
