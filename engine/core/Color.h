/*
 * A colour value type of four floats that stores components as given, without limiting them, and
 * brings them into range when they are converted to bytes.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        // Limits t, so the result never goes beyond either end colour.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view hex);
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }

  private:
    static uint8_t To8(float v) {
        // Limiting first keeps the value within a byte, and adding 0.5 makes the cast round to
        // nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<uint8_t>((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f);
    }
};

}  // namespace engine
