#pragma once
#include <cstddef>
#include <regex>
#include <string>
#include <string_view>

// Regular expressions on outside input (typed or pasted text, addresses from a page). The standard
// engine backtracks, so a long input can take seconds and even exhaust the stack; every match here first
// refuses input longer than a cap (kMaxInput unless the caller names a smaller one), logs it, and
// answers "no match". An engine error (too complex a match) is also "no match", logged.
class SRegex {
  public:
    // The longest input matched: far above any e-mail, password, code or address a user types.
    static constexpr size_t kMaxInput = 1024;

    // The whole input matches.
    static bool Match(std::string_view input, const std::regex& pattern, size_t cap = kMaxInput);
    // Some part of the input matches; `match` receives the groups.
    static bool Search(const std::string& input, std::smatch& match, const std::regex& pattern,
                       size_t cap = kMaxInput);
    static bool Search(std::string_view input, const std::regex& pattern, size_t cap = kMaxInput);
};
