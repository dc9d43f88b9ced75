#pragma once

namespace engine {

class GameObject;

// A service the frame loop drives at fixed points of the frame (input, physics, tweens, network, drawing).
// Modules are registered with the engine and called in registration order at each point.
class EngineModule {
  public:
    virtual ~EngineModule() = default;

    // Step 2 of the frame: collect this frame's input.
    virtual void CollectInput() {}
    // Step 4, inside each fixed step after every FixedUpdate: advance and report physics.
    virtual void FixedStep(float dt) {}
    // Step 6, before coroutines resume: deliver finished background work (HTTP answers).
    virtual void Poll() {}
    // Step 7: advance tweens on the engine clock.
    virtual void UpdateTweens() {}
    // Step 10: draw the frame (windowed only).
    virtual void Render() {}
    // Called while an object is being torn down, before its components are freed.
    virtual void OnObjectDestroyed(GameObject& object) {}
    // Called when the engine shuts down, before modules are released.
    virtual void Shutdown() {}
};

}  // namespace engine
