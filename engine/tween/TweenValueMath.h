#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine::tween {

// The arithmetic a value tween needs for one value type: start + change × (finished increments + eased
// fraction). The eased fraction may leave [0, 1] (Back, Elastic), so nothing is clamped.
template <class T>
struct TweenValueMath;

template <>
struct TweenValueMath<float> {
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float At(float start, float change, int increments, float eased) {
        return start + change * static_cast<float>(increments) + change * eased;
    }
};

// Whole numbers (counted texts): the eased share of the change is rounded to the nearest integer.
template <>
struct TweenValueMath<int64_t> {
    static int64_t Add(int64_t a, int64_t b) { return a + b; }
    static int64_t Sub(int64_t a, int64_t b) { return a - b; }
    static int64_t At(int64_t start, int64_t change, int increments, float eased) {
        return start + change * increments +
               static_cast<int64_t>(std::llround(static_cast<double>(change) * eased));
    }
};

template <>
struct TweenValueMath<Vector2> {
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 At(Vector2 start, Vector2 change, int increments, float eased) {
        return start + change * static_cast<float>(increments) + change * eased;
    }
};

template <>
struct TweenValueMath<Vector3> {
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 At(Vector3 start, Vector3 change, int increments, float eased) {
        return start + change * static_cast<float>(increments) + change * eased;
    }
};

template <>
struct TweenValueMath<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color At(Color start, Color change, int increments, float eased) {
        const float k = static_cast<float>(increments) + eased;
        return {start.r + change.r * k, start.g + change.g * k, start.b + change.b * k,
                start.a + change.a * k};
    }
};

}  // namespace engine::tween
