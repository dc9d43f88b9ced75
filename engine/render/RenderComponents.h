#pragma once

namespace engine {

// Registers the world rendering components for content: SpriteRenderer and TextMesh.
// (Camera is registered by RegisterCameraComponent in engine/render/Camera.h.)
void RegisterRenderComponents();

}  // namespace engine
