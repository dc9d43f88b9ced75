#pragma once
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

// A rotation. The game only rotates about the view axis (z), but the type is general so transforms
// compose the way an engine's do.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual engine order).
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Half the angle goes into the sine and cosine: 90 degrees about z gives about (0, 0, 0.707,
    // 0.707).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }

    // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions, so
    // swapping them changes the result.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

    // The conjugate, which undoes the rotation just for unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
    }

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // Inverse of Euler(): y-x-z order.
        float sinx = 2.0f * (w * x - y * z);
        sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
        float ex = std::asin(sinx);
        float ey, ez;
        // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        if (std::fabs(sinx) < 0.9999f) {
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        } else {
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0;
        }
        return {Wrap(ex * Mathf::Rad2Deg), Wrap(ey * Mathf::Rad2Deg), Wrap(ez * Mathf::Rad2Deg)};
    }

  private:
    static float Wrap(float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself; it becomes 0.
        if (r >= 360.0f - 1e-4f) r = 0;
        return r;
    }
};

}  // namespace engine
