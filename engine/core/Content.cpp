#include "engine/core/Content.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/ContentCaches.h"
#include "engine/core/Log.h"
#include "engine/platform/ShippedData.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::string& RootStorage() {
    static std::string root;
    return root;
}
// The shipped content folder; "content" under the working folder when no shipped copy is found.
std::string FindDefaultRoot() {
    std::optional<std::string> shipped = ShippedData::Find("content");
    if (shipped) return *shipped;
    Log::Warning("Content: no shipped content folder found; looking in ./content");
    return "content";
}
}  // namespace

const std::string& Content::Root() {
    std::string& root = RootStorage();
    // An empty string means "not chosen yet", so setting an empty root brings the default look-up
    // back. The reference returned is to the shared string itself: a later SetRoot changes what
    // its holders see.
    if (root.empty()) root = FindDefaultRoot();
    return root;
}

void Content::SetRoot(std::string root) {
    RootStorage() = std::move(root);
    ContentCaches::ClearAll();
}

std::optional<std::string> Content::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Read at once into a string of the file's size: a scene is a few hundred kilobytes, read at start.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        // Not a file with a size (a pipe): read it to its end.
        in.clear();
        in.seekg(0);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

namespace {
// Reads and parses `path` once, handing every parse event to `watch` when it is given.
std::optional<nlohmann::json> Parse(const std::string& path, ContentErrors& errors,
                                    const nlohmann::json::parser_callback_t& watch) {
    auto text = Content::ReadFile(path);
    if (!text) {
        errors.Add(path, "cannot read the file");
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(*text, watch, false);
    if (j.is_discarded()) {
        // Re-parse with exceptions only to learn where it broke.
        try {
            nlohmann::json ignored = nlohmann::json::parse(*text);
            (void)ignored;
        } catch (const nlohmann::json::exception& e) {
            // A syntax error, or a number beyond every type's range (reported as out of range).
            errors.Add(path, std::string("not valid JSON: ") + e.what());
            return std::nullopt;
        }
        errors.Add(path, "not valid JSON");
        return std::nullopt;
    }
    return j;
}
}  // namespace

std::optional<nlohmann::json> Content::ReadJson(const std::string& path, ContentErrors& errors) {
    return Parse(path, errors, nullptr);
}

std::optional<nlohmann::json> Content::ReadJsonChecked(const std::string& path, ContentErrors& errors) {
    // One set of keys per open object, filled as the parser meets them.
    std::vector<std::set<std::string>> open;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // The innermost open object is at the back, so equal keys in different objects don't
        // clash: {"a":{"b":1},"b":2} passes, while {"a":1,"a":2} is reported at its second "a".
        if (event == Event::object_start) {
            open.emplace_back();
        } else if (event == Event::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Event::key && !open.empty()) {
            const std::string key = parsed.get<std::string>();
            if (!open.back().insert(key).second)
                errors.Add(path,
                           "the key \"" + key + "\" stands twice in one object; only the last one counts");
        }
        // Returning false would drop the value from the parsed document.
        return true;
    };
    return Parse(path, errors, watch);
}

void ContentErrors::Add(std::string where, std::string message) {
    // Logs before the strings are moved into the entry.
    if (!quiet_) Log::Error(where + ": " + message);
    entries_.push_back({std::move(where), std::move(message)});
}

void ContentErrors::LogAll() const {
    for (const auto& e : entries_) Log::Error(e.where + ": " + e.message);
}

}  // namespace engine
