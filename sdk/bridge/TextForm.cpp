/*
 * Number formatting and text comparison that do not depend on the process locale for doubles and
 * letters.
 */
#include "sdk/bridge/TextForm.h"

#include <charconv>
#include <cstdio>

#include "engine/core/NumberText.h"

namespace sdk::bridge {

std::string TextForm::Of(float v) {
    return engine::NumberText::Float(v);
}

std::string TextForm::Of(double v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating zero, so the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

bool TextForm::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only A to Z are folded; other bytes, including those of UTF-8 letters, must match
        // exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace sdk::bridge
