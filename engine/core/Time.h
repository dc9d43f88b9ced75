#pragma once
#include <cstdint>

namespace engine {

// The engine clock. `time` and `deltaTime` are scaled by `timeScale`; inside FixedUpdate `deltaTime`
// answers the fixed step. The frame loop advances it; game code only reads it (and sets the scale).
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return frameCount_; }
    static uint64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Longest frame the clock accepts; a longer one (a stall) counts as this long.
    static float maximumDeltaTime() { return maximumDelta_; }

  private:
    friend class World;
    friend class Engine;
    static void Reset();

    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline double delta_ = 0, unscaledDelta_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDelta_ = 0.25f;
    static inline uint64_t frameCount_ = 0, fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
