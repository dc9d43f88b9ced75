/*
 * Writes one level's result as a JSON object in a fixed member order and reads it back, giving
 * nullopt when the input is no object or a member cannot be read.
 */
#include "meta/LevelScoreItem.h"

#include "meta/RecordJson.h"

nlohmann::ordered_json LevelScoreItem::ToJson() const {
    nlohmann::ordered_json j;
    j["Level"] = Level;
    j["Star"] = Star;
    j["Puan"] = Puan;
    return j;
}

std::optional<LevelScoreItem> LevelScoreItem::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    LevelScoreItem item;
    if (!RecordJson::ReadInt(json, "Level", item.Level) || !RecordJson::ReadInt(json, "Star", item.Star) ||
        !RecordJson::ReadInt(json, "Puan", item.Puan))
        return std::nullopt;
    return item;
}
