#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The few UTF-8 rules the engine's texts need: where a character starts and ends, how many there are,
// and decoding and encoding one. Broken input never stops a text: a malformed sequence reads as U+FFFD.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // A byte 10xxxxxx: inside a character, never its first byte.
    static bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
    // The first byte of the character byte `at` belongs to; the text's size when `at` is at or past its end.
    static size_t CharacterStart(std::string_view text, size_t at);
    // The first byte at or after `at` that starts a character; the text's size when none does.
    static size_t NextCharacterStart(std::string_view text, size_t at);
    // The characters of the text: every byte that is no continuation starts one.
    static size_t CharacterCount(std::string_view text);

    // Decodes the character at text[i] and moves i past it; a malformed sequence decodes as kReplacement and
    // moves i past its longest well-formed beginning (at least one byte).
    static char32_t Decode(std::string_view text, size_t& i);
    static std::u32string CodePoints(std::string_view text);
    static void Append(std::string& out, char32_t code);
};

}  // namespace engine
