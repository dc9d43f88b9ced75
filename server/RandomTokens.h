#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace server {

// Unguessable identifiers drawn from the operating system's secure random source.
class RandomTokens {
  public:
    // 2 × bytes lower-case hexadecimal digits.
    static std::optional<std::string> Hex(std::size_t bytes);
    // `count` decimal digits, each uniform.
    static std::optional<std::string> Digits(std::size_t count);
};

}  // namespace server
