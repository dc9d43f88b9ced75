/*
 * Converts the list of level results to and from JSON text, leaving each entry to LevelScoreItem;
 * malformed text gives nullopt, not an exception.
 */
#include "meta/LevelScore.h"

#include "meta/RecordJson.h"

nlohmann::ordered_json LevelScore::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& s : LevelScores) items.push_back(s.ToJson());
    nlohmann::ordered_json j;
    j["LevelScores"] = std::move(items);
    return j;
}

std::string LevelScore::ToJsonText() const {
    return RecordJson::Compact(ToJson());
}

std::optional<LevelScore> LevelScore::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    LevelScore score;
    auto it = json.find("LevelScores");
    // An object without the member reads as no levels won yet, not as a failure.
    if (it == json.end()) return score;
    if (!it->is_array()) return std::nullopt;
    for (const auto& entry : *it) {
        auto item = LevelScoreItem::FromJson(entry);
        // An entry's place is its level, so dropping a bad one would move the later results down a
        // level; the whole list is refused.
        if (!item) return std::nullopt;
        score.LevelScores.push_back(*item);
    }
    return score;
}

std::optional<LevelScore> LevelScore::Parse(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return FromJson(json);
}
