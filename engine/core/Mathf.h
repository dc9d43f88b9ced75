/*
 * Stateless float helpers for clamping, blending, stepping towards a value and comparing angles.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Small numeric helpers with the usual game-engine meanings.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Lands exactly on the target once it is within reach, so repeated steps neither overshoot
        // nor swing around it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // The remainder keeps the sign of the difference and stays within one turn, so a single
        // correction is enough: from 350 to 10 gives -340, then 20.
        float d = std::fmod(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
};

}  // namespace engine
