#pragma once

namespace engine::tween {

// Registers the tween engine's content components ("TweenPlayer") with the ComponentRegistry.
void RegisterTweenComponents();

}  // namespace engine::tween
