#include "engine/core/TextLimit.h"

#include "engine/core/Utf8.h"

namespace engine {

bool TextLimit::Cut(std::string& text) {
    if (text.size() <= kMaxBytes) return false;
    // Before the first byte of the character that does not fit whole.
    text.resize(Utf8::CharacterStart(text, kMaxBytes));
    return true;
}

std::string TextLimit::Problem(size_t bytes) {
    return "the text is " + std::to_string(bytes) + " bytes long, more than the " +
           std::to_string(kMaxBytes) + " a text may hold; it is cut to that length";
}

}  // namespace engine
