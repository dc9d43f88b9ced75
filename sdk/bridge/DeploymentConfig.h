#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sdk::bridge {

// The deployment settings the bridges answer: content/config/deployment.json (or the file given with
// --config), read once. Members keep the file's order. A missing or broken file gives one error line
// and empty sections, so every answer falls back to its default.
class DeploymentConfig {
  public:
    // Uses `path` instead of the shipped file from the next read on; an empty path restores it.
    static void SetFile(std::string path);
    static std::string File();
    // A top-level member ("live", "test", "header", "ab", ...); an empty object when absent.
    static const nlohmann::ordered_json& Section(std::string_view name);
    // Forgets what was read, so the next Section reads the file again.
    static void Reload();
};

}  // namespace sdk::bridge
