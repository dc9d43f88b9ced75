/*
 * Converts between UTF-8 bytes and code points and finds character edges. Positions are byte
 * offsets, and an edge is any byte that is not a continuation byte. Malformed input gives
 * kReplacement instead of stopping the decoding.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine {

size_t Utf8::CharacterStart(std::string_view text, size_t at) {
    // Also keeps the loop below from reading past the end.
    if (at >= text.size()) return text.size();
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
    return at;
}

size_t Utf8::NextCharacterStart(std::string_view text, size_t at) {
    while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    return std::min(at, text.size());
}

size_t Utf8::CharacterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Needs i < text.size(). The lead byte is consumed whatever it holds, so a loop over Decode always
// moves forward.
char32_t Utf8::Decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return kReplacement;
    // Keeps the lead's payload bits: for E2 82 AC extra is 2 and the mask 0x0F, giving 2, then
    // 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it.
        if (i >= text.size() || !IsContinuation(byte(i))) return kReplacement;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code > 0x10FFFF ? kReplacement : code;
}

std::u32string Utf8::CodePoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out.push_back(Decode(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // 0xE9 becomes C3 A9: the upper bits give 3, the low six 0x29.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace engine
