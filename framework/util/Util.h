#pragma once
#include <cstdint>
#include <string>

// The framework's number formatters and switches.
class Util {
  public:
    // Short units: 999 → "999", 1500 → "1.5K", 2345678 → "2.35M" (K, M, B, T; up to two decimals,
    // trailing zeros dropped; the sign kept).
    static std::string ToKMBTUnitString(int64_t value);
    // Thousands grouped with ",": 1234567 → "1,234,567".
    static std::string ToThousandsString(int64_t value);
    // Short units keeping `digits` significant digits: (12345, 3) → "12.3K", (999, 3) → "999".
    static std::string ToThousandAtomString(int64_t value, int digits);

    // The framework's test mode (test buttons and tools are shown only then).
    static bool IsTestMode();
    static void SetTestMode(bool on);
};
