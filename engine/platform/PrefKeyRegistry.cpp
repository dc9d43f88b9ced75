/*
 * Keeps one process-wide set of exact keys and one of key beginnings, filled by the register calls
 * and searched by Contains.
 */
#include "engine/platform/PrefKeyRegistry.h"

#include <set>

#include "engine/platform/Localization.h"

namespace engine {
namespace {

struct Registry {
    // The transparent comparison lets Contains look up a view without building a string.
    std::set<std::string, std::less<>> keys;
    std::set<std::string, std::less<>> prefixes;
};

// Built on the first call, so static initializers elsewhere may register in any order.
Registry& TheRegistry() {
    // The engine's own key is there from the start.
    static Registry registry{{Localization::kPreferenceKey}, {}};
    return registry;
}

}  // namespace

void PrefKeyRegistry::Register(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) TheRegistry().keys.emplace(key);
}

void PrefKeyRegistry::RegisterFamilies(std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) TheRegistry().prefixes.emplace(prefix);
}

bool PrefKeyRegistry::Contains(std::string_view key) {
    const Registry& registry = TheRegistry();
    if (registry.keys.contains(key)) return true;
    // An empty prefix here would make every key match.
    for (const std::string& prefix : registry.prefixes)
        if (key.starts_with(prefix)) return true;
    return false;
}

}  // namespace engine
