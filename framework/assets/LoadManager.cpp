/*
 * Resolves resource names to files under the resource root and hands back UI packages, prefabs,
 * text or sorted path lists. The class keeps no state; package reuse rests on the UI package
 * registry. Overloads with a bundle name drop it and forward to the shorter form, except for UI
 * packages, where the short form calls the long one.
 */
#include "framework/assets/LoadManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/fui/UIPackage.h"

namespace {
// Package files are read from "fairygui/" under the resource root, by the item name the package system
// asks for.
std::optional<std::string> ReadFuiFile(const std::string& name, const std::string& extension) {
    // The two parts are joined as they come, so the extension has to bring its own dot.
    return engine::Content::ReadFile(engine::Content::ResourcesRoot() + "/fairygui/" + name + extension);
}

// A resource path stays inside the resource root: no absolute paths, no ".." steps.
bool IsSafeResourcePath(std::string_view path) {
    // Refusing the empty path also means LoadAll("") gives an empty list, not the whole resource
    // tree.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path steps, so "a..b/c" passes while "a/../c" is refused.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
}  // namespace

engine::fui::UIPackage* LoadManager::AddFuiPackage(const std::string& pkgName) {
    return AddFuiPackage(pkgName, pkgName);
}

engine::fui::UIPackage* LoadManager::AddFuiPackage(const std::string&, const std::string& pkgName) {
    if (engine::fui::UIPackage* loaded = engine::fui::UIPackage::GetByName(pkgName)) return loaded;
    return engine::fui::UIPackage::AddPackage(pkgName, ReadFuiFile);
}

engine::Prefab LoadManager::Load(std::string_view fileName) {
    return engine::Resources::Load(fileName);
}

engine::Prefab LoadManager::Load(std::string_view, std::string_view fileName) {
    return Load(fileName);
}

std::optional<std::string> LoadManager::LoadText(std::string_view fileName) {
    if (!IsSafeResourcePath(fileName)) return std::nullopt;
    const std::string base = engine::Content::ResourcesRoot() + "/" + std::string(fileName);
    // The exact name wins, then ".json", then ".txt". A folder called "levels" is no regular file,
    // so the search goes on to "levels.json".
    for (const char* extension : {"", ".json", ".txt"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(base + extension, error))
            return engine::Content::ReadFile(base + extension);
    }
    return std::nullopt;
}

std::optional<std::string> LoadManager::LoadText(std::string_view, std::string_view fileName) {
    return LoadText(fileName);
}

std::vector<std::string> LoadManager::LoadAll(std::string_view folder) {
    std::vector<std::string> paths;
    if (!IsSafeResourcePath(folder)) return paths;
    const std::filesystem::path root = engine::Content::ResourcesRoot();
    std::error_code error;
    // A missing folder sets the error at once, so the loop never runs and the list stays empty.
    for (std::filesystem::recursive_directory_iterator it(root / std::string(folder), error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::filesystem::path relative = it->path().lexically_relative(root);
        // Drops ".json" because LoadText adds it back, so each listed path can be passed straight
        // to it.
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> LoadManager::LoadAll(std::string_view, std::string_view folder) {
    return LoadAll(folder);
}

std::optional<std::string> LoadManager::LoadJsonMetaText(std::string_view fileName) {
    return LoadText(fileName);
}
