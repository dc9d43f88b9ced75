#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/ContentError.h"

namespace engine {

// Where shipped content lives and how its files are read.
class Content {
  public:
    // The content folder: set explicitly, else the shipped one found by ShippedData.
    static const std::string& Root();
    // Also empties every content cache (ContentCaches).
    static void SetRoot(std::string root);
    static std::string ResourcesRoot() { return Root() + "/resources"; }
    static std::string ScenesRoot() { return Root() + "/scenes"; }
    static std::string ConfigRoot() { return Root() + "/config"; }

    static std::optional<std::string> ReadFile(const std::string& path);
    // Parses a JSON file; on failure adds an error naming the file (and the byte offset) and answers nothing.
    static std::optional<nlohmann::json> ReadJson(const std::string& path, ContentErrors& errors);
    // The same, and also reports a key that stands twice in one object (the parser keeps only the last, so
    // the first is lost without a word); for content checking.
    static std::optional<nlohmann::json> ReadJsonChecked(const std::string& path, ContentErrors& errors);
};

}  // namespace engine
