/*
 * Reads int members of save records with strict type and range checks, so callers can reject a
 * whole record.
 */
#include "meta/RecordJson.h"

#include <limits>

namespace {
bool IsInt32(const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    // Unsigned values are tested first because a very large one would turn negative as long long.
    // 3000000000 is refused here.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= std::numeric_limits<int>::max();
    long long n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
}  // namespace

bool RecordJson::ReadInt(const nlohmann::json& object, std::string_view name, int& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!IsInt32(*it)) return false;
    out = it->get<int>();
    return true;
}

bool RecordJson::ReadIntArray(const nlohmann::json& object, std::string_view name, std::vector<int>& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    // Replaces earlier contents; after a later failure, out holds the entries read so far.
    out.clear();
    for (const auto& v : *it) {
        if (!IsInt32(v)) return false;
        out.push_back(v.get<int>());
    }
    return true;
}
