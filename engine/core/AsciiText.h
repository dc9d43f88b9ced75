#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text reduced to ASCII the way the account service's signature hashes it.
class AsciiText {
  public:
    // Every ASCII byte kept; each character beyond ASCII (a whole UTF-8 sequence, or a stray byte that
    // starts none) becomes one "?".
    static std::string Folded(std::string_view text);
};

}  // namespace engine
