/*
 * Runs an already built pattern over text, checking the length before the standard library sees
 * any of it. Refusals and std::regex_error both come back as false, so only the log tells them
 * from an ordinary mismatch.
 */
#include "framework/util/SRegex.h"

#include "engine/core/Log.h"

namespace {
// The cap is inclusive: with 1024, an input of 1024 passes and 1025 is refused. Lengths are in
// bytes, so non-ASCII UTF-8 text reaches it with fewer characters.
bool TooLong(size_t length, size_t cap) {
    if (length <= cap) return false;
    engine::Log::Warning("SRegex: input of " + std::to_string(length) + " characters is over the cap of " +
                         std::to_string(cap) + "; not matched");
    return true;
}
}  // namespace

bool SRegex::Match(std::string_view input, const std::regex& pattern, size_t cap) {
    if (TooLong(input.size(), cap)) return false;
    try {
        return std::regex_match(input.begin(), input.end(), pattern);
    } catch (const std::regex_error& error) {
        engine::Log::Error(std::string("SRegex: ") + error.what());
        return false;
    }
}

// The groups in `match` are iterators into `input`, so the string must stay alive and unchanged
// while they are read; don't pass a temporary. An over-long input leaves `match` as it was.
bool SRegex::Search(const std::string& input, std::smatch& match, const std::regex& pattern, size_t cap) {
    if (TooLong(input.size(), cap)) return false;
    try {
        return std::regex_search(input, match, pattern);
    } catch (const std::regex_error& error) {
        engine::Log::Error(std::string("SRegex: ") + error.what());
        return false;
    }
}

bool SRegex::Search(std::string_view input, const std::regex& pattern, size_t cap) {
    if (TooLong(input.size(), cap)) return false;
    try {
        return std::regex_search(input.begin(), input.end(), pattern);
    } catch (const std::regex_error& error) {
        engine::Log::Error(std::string("SRegex: ") + error.what());
        return false;
    }
}
