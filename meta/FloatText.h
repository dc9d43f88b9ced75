#pragma once
#include <cstdio>
#include <string>

// The default float text form of coins and stocks: C's "%.7g", culture-neutral ("2500", "12.5").
inline std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
