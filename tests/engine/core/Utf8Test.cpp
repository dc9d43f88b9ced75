/*
 * Checks on one mixed text that byte positions map to character starts, that decoding gives the
 * right code points, and that encoding them again gives back the same bytes. Broken input must
 * decode to replacement characters, not fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// "aé€😀": characters of one, two, three and four bytes, starting at bytes 0, 1, 3 and 6.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8, CharacterStartsAndCounts) {
    struct Case {
        // next is the first start at or after the index: byte 2 lies inside the character at 1,
        // giving 1 and 3. Past the end, both answer the size, 10.
        size_t at, start, next;
    } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 1, 3}, {4, 3, 6}, {5, 3, 6}, {9, 6, 10}, {10, 10, 10}, {99, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::CharacterStart(kMixed, c.at), c.start) << c.at;
        EXPECT_EQ(Utf8::NextCharacterStart(kMixed, c.at), c.next) << c.at;
    }
    EXPECT_EQ(Utf8::CharacterCount(kMixed), 4u);
    EXPECT_EQ(Utf8::CharacterCount(""), 0u);
}

TEST(Utf8, DecodesWellFormedTextAndReplacesWhatIsBroken) {
    EXPECT_EQ(Utf8::CodePoints(kMixed), (std::u32string{U'a', U'é', U'€', U'😀'}));
    // A broken sequence gives one replacement however many bytes it has, and decoding resumes at
    // the next character.
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string points;
    } cases[] = {
        {"a stray continuation byte", "\x80z", {Utf8::kReplacement, U'z'}},
        {"a sequence cut by the next character", "\xE2\x82z", {Utf8::kReplacement, U'z'}},
        {"a sequence cut by the end", "z\xF0\x9F", {U'z', Utf8::kReplacement}},
        {"a lead byte no sequence starts with", "\xF8z", {Utf8::kReplacement, U'z'}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {Utf8::kReplacement}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::CodePoints(c.bytes), c.points) << c.what;
}

TEST(Utf8, EncodingGivesBackTheBytes) {
    std::string out;
    for (char32_t code : Utf8::CodePoints(kMixed)) Utf8::Append(out, code);
    EXPECT_EQ(out, kMixed);
}

}  // namespace
}  // namespace engine
