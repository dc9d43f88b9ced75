#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reading members of the save records: a missing member leaves the field at its empty value; a member
// of the wrong type makes the whole record unreadable (the caller then falls back to a safe value).
class RecordJson {
  public:
    static bool ReadInt(const nlohmann::json& object, std::string_view name, int& out);
    static bool ReadIntArray(const nlohmann::json& object, std::string_view name, std::vector<int>& out);
    // Writes a record compactly, with its members in insertion order.
    static std::string Compact(const nlohmann::ordered_json& document) { return document.dump(); }
};
