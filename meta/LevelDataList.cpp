/*
 * Converts the level list to and from JSON and hands out the shipped list from a cache. Reading is
 * all or nothing: one level that cannot be read rejects the whole list. LoadShipped runs its text
 * through Parse, keeps the result beside that text under a mutex, and returns a copy, so a caller
 * may change what it gets.
 */
#include "meta/LevelDataList.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "meta/RecordJson.h"

nlohmann::ordered_json LevelDataList::ToJson() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& l : Levels) levels.push_back(l.ToJson());
    nlohmann::ordered_json j;
    j["Levels"] = std::move(levels);
    return j;
}

std::string LevelDataList::ToJsonText() const {
    return RecordJson::Compact(ToJson());
}

std::optional<LevelDataList> LevelDataList::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    LevelDataList list;
    auto it = json.find("Levels");
    // An object without "Levels" is a valid empty list; a "Levels" that is not an array is an
    // error.
    if (it == json.end()) return list;
    if (!it->is_array()) return std::nullopt;
    for (const auto& item : *it) {
        auto level = LevelData::FromJson(item);
        if (!level) return std::nullopt;
        list.Levels.push_back(std::move(*level));
    }
    return list;
}

std::optional<LevelDataList> LevelDataList::Parse(std::string_view text) {
    // With exceptions turned off by the false, malformed text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return FromJson(json);
}

LevelDataList LevelDataList::LoadShipped() {
    auto text = engine::Resources::LoadText("json/LevelsData");
    if (!text) return {};
    // Every battle, result and level list asks for it; the text is parsed again only when it changed.
    static std::mutex mutex;
    static std::string parsedText;
    static std::optional<LevelDataList> parsed;
    std::lock_guard lock(mutex);
    if (!parsed || *text != parsedText) {
        parsed = Parse(*text);
        // A failed parse stores no text and leaves `parsed` empty, so the next call parses and
        // logs again.
        parsedText = parsed ? std::move(*text) : std::string();
        if (parsed && parsed->Levels.size() > kMaxLevels) {
            engine::Log::Error("LevelsData: the shipped level list \"json/LevelsData\" holds " +
                               std::to_string(parsed->Levels.size()) + " levels, more than the " +
                               std::to_string(kMaxLevels) + " a level list may hold; the levels after " +
                               std::to_string(kMaxLevels) + " are left out");
            // The cut is made in the cached copy, so it is logged once per parsed text.
            parsed->Levels.resize(kMaxLevels);
        }
    }
    if (!parsed) {
        engine::Log::Error(
            "LevelsData: the shipped level list \"json/LevelsData\" is not a readable level list");
        return {};
    }
    return *parsed;
}
