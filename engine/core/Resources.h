#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"

namespace engine {

// Content under the resource root, loaded by resource path ("katlar/kat3" is resources/katlar/kat3.json).
class Resources {
  public:
    // An object tree; an empty Prefab and one error line naming the path when there is none.
    static Prefab Load(std::string_view path);
    // True when a prefab exists at the path (no error line when it does not).
    static bool Exists(std::string_view path);
    // A text resource ("json/LevelsData" finds json/LevelsData.json or .txt); nothing and one error line
    // when it is missing.
    static std::optional<std::string> LoadText(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
