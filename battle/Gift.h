#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace tween {
class Tween;
}
}  // namespace engine

// The gift box of the battle: it shrinks and flies to the battle manager's gift position, then pulses
// there without end.
class Gift : public engine::Component {
  public:
    static constexpr float kScale = 0.11f;
    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kPulseScale = 0.15f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseAfterSeconds = 5.0f;

    engine::Ref<engine::GameObject> toPosition;
    // Seconds the flight takes.
    float spead = 1.0f;

    void Start() override;
    // The one endless pulse, once it has begun.
    const std::shared_ptr<engine::tween::Tween>& pulse() const { return pulse_; }

  private:
    void StartPulse();

    std::shared_ptr<engine::tween::Tween> pulse_;
};
