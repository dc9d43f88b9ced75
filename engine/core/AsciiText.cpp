#include "engine/core/AsciiText.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence that a lead byte starts; 1 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

std::string AsciiText::Folded(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ascii += static_cast<char>(byte);
            ++i;
            continue;
        }
        std::size_t length = SequenceLength(byte), taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80)
            ++taken;
        ascii += '?';
        i += taken;
    }
    return ascii;
}

}  // namespace engine
