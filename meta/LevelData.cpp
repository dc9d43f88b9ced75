/*
 * Turns one level into JSON in a fixed member order and back, all or nothing: the first member
 * that cannot be read yields nullopt.
 */
#include "meta/LevelData.h"

#include "meta/RecordJson.h"

nlohmann::ordered_json LevelData::ToJson() const {
    nlohmann::ordered_json j;
    j["LevelNo"] = LevelNo;
    j["KatSayisi"] = KatSayisi;
    j["Katlar"] = Katlar;
    j["Silahlar"] = Silahlar;
    return j;
}

std::optional<LevelData> LevelData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    // Array lengths and the range of KatSayisi are not checked here; Levelekleme tests them in
    // LevelUsable.
    LevelData d;
    if (!RecordJson::ReadInt(json, "LevelNo", d.LevelNo) ||
        !RecordJson::ReadInt(json, "KatSayisi", d.KatSayisi) ||
        !RecordJson::ReadIntArray(json, "Katlar", d.Katlar) ||
        !RecordJson::ReadIntArray(json, "Silahlar", d.Silahlar))
        return std::nullopt;
    return d;
}
