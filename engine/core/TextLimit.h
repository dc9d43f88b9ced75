#pragma once
#include <cstddef>
#include <string>

namespace engine {

// How long a text from content may be: a string-table text, or a text, title or prompt of a UI package.
// One text of a megabyte once took the windowed start to gigabytes of memory while it was laid out and
// rasterised; no text a player reads comes near the limit.
class TextLimit {
  public:
    static constexpr size_t kMaxBytes = 4096;

    // Cuts `text` to at most kMaxBytes, before a character that would not fit whole (UTF-8); answers
    // whether it cut.
    static bool Cut(std::string& text);
    // The sentence a check or a load logs about a text of `bytes` bytes over the limit.
    static std::string Problem(size_t bytes);
};

}  // namespace engine
