/*
 * Formats a number with seven significant digits in a fixed local buffer.
 */
#include "engine/core/NumberText.h"

#include <cstdio>

namespace engine {

std::string NumberText::Float(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

}  // namespace engine
