#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Tolerant readers of request payload members: a missing member or one of the wrong kind reads as absent
// instead of throwing, so a malformed request is answered, never crashes a handler.
class PayloadFields {
  public:
    // A text member as it is, a number as decimal text, anything else "".
    static std::string Text(const nlohmann::json& payload, std::string_view name);
    // The first of `names` that holds a positive integer (as a JSON number or decimal text).
    static std::optional<std::int64_t> Id(const nlohmann::json& payload,
                                          std::initializer_list<std::string_view> names);
    // An integer member (JSON integer, or a number with no fraction).
    static std::optional<std::int64_t> Integer(const nlohmann::json& payload, std::string_view name);
};

}  // namespace server
