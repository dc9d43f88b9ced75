#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine::fui {
class UIPackage;
}

// The publisher framework's loading helpers over the app's built-in resources (content/resources/).
// Bundle names (`abName`) are accepted for the callers' sake and ignored: everything is built in.
class LoadManager {
  public:
    // The UI package of that name, registered on first use from "fairygui/" + name; later calls answer
    // the same package. nullptr (and one error line) when the package file is missing or broken.
    static engine::fui::UIPackage* AddFuiPackage(const std::string& pkgName);
    static engine::fui::UIPackage* AddFuiPackage(const std::string& abName, const std::string& pkgName);

    // An object resource (prefab) by path; an empty prefab when there is none (one error line).
    static engine::Prefab Load(std::string_view fileName);
    static engine::Prefab Load(std::string_view abName, std::string_view fileName);
    // A text resource by path; nothing when there is none (no error line: callers say what was missing).
    static std::optional<std::string> LoadText(std::string_view fileName);
    static std::optional<std::string> LoadText(std::string_view abName, std::string_view fileName);
    // The resource paths of every object resource under a folder ("katlar" → "katlar/kat1", ...), sorted.
    static std::vector<std::string> LoadAll(std::string_view folder);
    static std::vector<std::string> LoadAll(std::string_view abName, std::string_view folder);
    // The text of a JSON configuration file shipped as a text resource.
    static std::optional<std::string> LoadJsonMetaText(std::string_view fileName);
};
