/*
 * Turns sorting layer names into indices into one process-wide list, the first part of the draw
 * key that sprites and text use. A failed lookup falls back to the index of "Default", which works
 * because Set keeps that name in the list. An index describes the list as it stood at the lookup,
 * so one kept across a Set may point at another layer.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string>& SortingLayers::List() {
    static std::vector<std::string> list{"Background", "Default", "Foreground", "Effects", "UI"};
    return list;
}

std::vector<std::string>& SortingLayers::Reported() {
    static std::vector<std::string> reported;
    return reported;
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& list = List();
    return name.empty() || std::find(list.begin(), list.end(), name) != list.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& list = List();
    if (name.empty()) name = "Default";
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    auto& reported = Reported();
    // Lookups can recur, so a name is logged once until Set clears this record.
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.emplace_back(name);
        Log::Warning("unknown sorting layer '" + std::string(name) + "', drawn on 'Default'");
    }
    return static_cast<int>(std::find(list.begin(), list.end(), "Default") - list.begin());
}

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    List() = std::move(names);
    Reported().clear();
}

}  // namespace engine
