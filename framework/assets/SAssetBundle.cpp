/*
 * Lists a folder's files up front and reads their bytes only on demand. LoadFromFolder fixes the
 * asset names and real paths as two parallel lists, LoadAllAssets walks them by index to build the
 * objects, and Unload drops just the objects. A load after Unload reads the same listed files
 * again; files added to the folder since the listing are not picked up.
 */
#include "framework/assets/SAssetBundle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string TypeOf(const fs::path& file) {
    const std::string extension = Lower(file.extension().string());
    if (extension == ".json" || extension == ".txt") return "TextAsset";
    if (extension == ".png") return "Texture2D";
    return "Binary";
}
}  // namespace

std::shared_ptr<SAssetBundle> SAssetBundle::LoadFromFolder(const std::string& folder, size_t maxFileBytes) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        engine::Log::Error("asset group: '" + folder + "' is not a folder");
        return nullptr;
    }
    auto bundle = std::make_shared<SAssetBundle>();
    bundle->folder_ = folder;
    bundle->maxFileBytes_ = maxFileBytes;
    bundle->name_ = Lower(fs::path(folder).lexically_normal().filename().string());
    // A trailing slash leaves the normalized path without a file name: "packs/icons/" gives "", so
    // the parent path supplies "icons".
    if (bundle->name_.empty())
        bundle->name_ = Lower(fs::path(folder).lexically_normal().parent_path().filename().string());
    std::vector<std::pair<std::string, std::string>> entries;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        // Links are not followed: a group is the folder's own files.
        if (it->is_symlink() || !it->is_regular_file()) continue;
        entries.emplace_back(Lower(it->path().lexically_relative(folder).generic_string()),
                             it->path().string());
    }
    if (error) engine::Log::Error("asset group: cannot list '" + folder + "': " + error.message());
    // Directory order is unspecified. Sorting fixes it and puts equal names side by side for the
    // check below; ties are ordered by real path, so the first one is predictable.
    std::sort(entries.begin(), entries.end());
    // Names are lower-cased, so two files whose paths differ only in case would share one name.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].first == entries[i - 1].first) {
            engine::Log::Error("asset group '" + bundle->name_ + "': the files '" + entries[i - 1].second +
                               "' and '" + entries[i].second + "' differ only in case; the name '" +
                               entries[i].first + "' finds only the first");
        }
    }
    for (auto& [name, file] : entries) {
        bundle->assetNames_.push_back(name);
        bundle->files_.push_back(file);
    }
    return bundle;
}

const std::vector<SAssetObjectPtr>& SAssetBundle::LoadAllAssets() {
    if (loaded_) return objects_;
    // Set before reading, so a file that fails is not tried again until Unload.
    loaded_ = true;
    for (size_t i = 0; i < files_.size(); ++i) {
        auto object = std::make_shared<SAssetObject>();
        const fs::path file(files_[i]);
        object->name = file.stem().string();
        object->type = TypeOf(file);
        object->fullName = assetNames_[i];
        std::error_code error;
        const auto size = fs::file_size(file, error);
        // A file of exactly the limit is still read. A refused one still gets an object with empty
        // bytes, which keeps objects_ in step with assetNames_.
        if (error || size > maxFileBytes_) {
            engine::Log::Error("asset group: '" + files_[i] + "' is unreadable or too large; loaded empty");
        } else if (auto bytes = engine::Content::ReadFile(files_[i])) {
            object->bytes = std::move(*bytes);
        }
        objects_.push_back(std::move(object));
    }
    return objects_;
}

void SAssetBundle::Unload() {
    // Empties the list that LoadAllAssets returned by reference; objects whose shared pointer a
    // caller copied live on.
    objects_.clear();
    loaded_ = false;
}
