/*
 * Reads optional integers and integer lists from JSON records: an absent member succeeds and
 * leaves the caller's value, while a wrong type fails.
 */
#include "meta/RecordJson.h"

#include "engine/core/JsonNumber.h"

namespace {
// A whole number written as one (1.5 and 2.0 are no record's integer) that an int holds.
std::optional<int> Int32(const nlohmann::json& v) {
    return v.is_number_integer() ? engine::JsonNumber::Read<int>(v) : std::nullopt;
}
}  // namespace

bool RecordJson::ReadInt(const nlohmann::json& object, std::string_view name, int& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    const std::optional<int> value = Int32(*it);
    if (!value) return false;
    out = *value;
    return true;
}

bool RecordJson::ReadIntArray(const nlohmann::json& object, std::string_view name, std::vector<int>& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    // Cleared only once the member is known to be an array. A bad element still leaves the earlier
    // ones behind: [1, 2, "x"] returns false with 1 and 2 in out.
    out.clear();
    for (const auto& v : *it) {
        const std::optional<int> value = Int32(v);
        if (!value) return false;
        out.push_back(*value);
    }
    return true;
}
