/*
 * Formats integers for display and holds the test mode switch. The formatters set the sign aside,
 * work on the magnitude and put the sign back at the end. The two short-unit forms return values
 * below 1000 unchanged; larger ones are scaled by UnitOf, cut down to the wanted decimals and
 * stripped by TrimZeros.
 */
#include "framework/util/Util.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kUnits[] = {"", "K", "M", "B", "T"};

std::string TrimZeros(std::string text) {
    // Without this check a whole number would lose real digits: "100" would become "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The value divided down to its unit (below 1000, or T), and the unit's index.
int UnitOf(int64_t magnitude, double& scaled) {
    scaled = static_cast<double>(magnitude);
    int unit = 0;
    // 1234567 becomes 1234.567, then 1.234567 with unit 2, "M". Index 4 is the last entry of
    // kUnits, so larger values stay in T: 5000000000000000 gives 5000.
    while (scaled >= 1000 && unit < 4) {
        scaled /= 1000;
        ++unit;
    }
    return unit;
}

bool& TestMode() {
    static bool on = false;
    return on;
}
}  // namespace

std::string Util::ToKMBTUnitString(int64_t value) {
    const bool negative = value < 0;
    const int64_t magnitude = negative ? -value : value;
    if (magnitude < 1000) return std::to_string(value);
    double scaled = 0;
    const int unit = UnitOf(magnitude, scaled);
    // Rounded down, so 999999 never shows as "1000K".
    const double shown = std::floor(scaled * 100 + 1e-6) / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", shown);
    return (negative ? "-" : "") + TrimZeros(text) + kUnits[unit];
}

std::string Util::ToThousandsString(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567, before the 2
        // and the 5. The i > 0 test prevents a leading comma on 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (negative ? "-" : "") + out;
}

std::string Util::ToThousandAtomString(int64_t value, int digits) {
    const bool negative = value < 0;
    const int64_t magnitude = negative ? -value : value;
    if (magnitude < 1000) return std::to_string(value);
    double scaled = 0;
    const int unit = UnitOf(magnitude, scaled);
    // The digits before the point use up the budget first: 12345 with digits 3 scales to 12.345,
    // leaving one decimal, "12.3K". Whole digits are never cut, so 123456 with digits 2 gives
    // "123K".
    const int whole = scaled >= 100 ? 3 : scaled >= 10 ? 2 : 1;
    const int decimals = digits > whole ? digits - whole : 0;
    const double step = std::pow(10.0, decimals);
    // The small addition keeps floor from losing a step when a product lands just under a whole
    // number in binary.
    const double shown = std::floor(scaled * step + 1e-6) / step;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, shown);
    return (negative ? "-" : "") + TrimZeros(text) + kUnits[unit];
}

bool Util::IsTestMode() {
    return TestMode();
}

void Util::SetTestMode(bool on) {
    TestMode() = on;
}
