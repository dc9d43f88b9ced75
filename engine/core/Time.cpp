/*
 * Picks the frame's delta by phase and rewinds the clock; fixed step and maximum delta survive a
 * reset.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime() {
    return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_);
}

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = 0;
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1.0f;
    frameCount_ = fixedStepCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
