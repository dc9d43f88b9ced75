/*
 * Reads single members of a JSON payload and reports missing or unsuitable ones as empty results;
 * Id combines the other two readers to accept numbers and decimal text alike.
 */
#include "server/PayloadFields.h"

#include <charconv>
#include <cmath>

namespace server {

using nlohmann::json;

std::string PayloadFields::Text(const json& payload, std::string_view name) {
    if (!payload.is_object()) return {};
    auto it = payload.find(name);
    if (it == payload.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    return {};
}

std::optional<std::int64_t> PayloadFields::Integer(const json& payload, std::string_view name) {
    if (!payload.is_object()) return std::nullopt;
    auto it = payload.find(name);
    if (it == payload.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        double value = it->get<double>();
        // Below 9.0e15 a double holds whole numbers exactly, so the cast neither rounds nor
        // overflows: 5.0 gives 5, while 5.5 gives nothing.
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15) {
            return static_cast<std::int64_t>(value);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> PayloadFields::Id(const json& payload,
                                              std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        std::optional<std::int64_t> id = Integer(payload, name);
        if (!id) {
            std::string text = Text(payload, name);
            std::int64_t parsed = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // The number must use up the whole text: "42" is accepted, but "42x", " 42" and "+42"
            // are not.
            if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) id = parsed;
        }
        // A zero, negative or unreadable value does not end the search. With userId 0 and user_id
        // "42", asking for both in that order gives 42.
        if (id && *id > 0) return id;
    }
    return std::nullopt;
}

}  // namespace server
