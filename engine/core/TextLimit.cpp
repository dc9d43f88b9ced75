#include "engine/core/TextLimit.h"

namespace engine {

bool TextLimit::Cut(std::string& text) {
    if (text.size() <= kMaxBytes) return false;
    size_t end = kMaxBytes;
    // Back over continuation bytes (10xxxxxx) to the first byte of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return true;
}

std::string TextLimit::Problem(size_t bytes) {
    return "the text is " + std::to_string(bytes) + " bytes long, more than the " +
           std::to_string(kMaxBytes) + " a text may hold; it is cut to that length";
}

}  // namespace engine
