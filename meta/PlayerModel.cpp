/*
 * Converts the tower record to and from JSON. Reading checks types only; FitsTower is a separate
 * test that callers make before using the slots.
 */
#include "meta/PlayerModel.h"

#include "meta/RecordJson.h"

PlayerModel PlayerModel::FirstRun() {
    return PlayerModel{2, {0, 0, -1, -1, -1, -1}, {0, 0, -1, -1, -1, -1}};
}

nlohmann::ordered_json PlayerModel::ToJson() const {
    // The ordered type keeps the members in the sequence assigned here, so equal records give
    // equal text.
    nlohmann::ordered_json j;
    j["KatSayisi"] = KatSayisi;
    j["Katlar"] = Katlar;
    j["Silahlar"] = Silahlar;
    return j;
}

std::string PlayerModel::ToJsonText() const {
    return RecordJson::Compact(ToJson());
}

std::optional<PlayerModel> PlayerModel::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    // Filled as a local, so a failure halfway never hands out a partly read tower.
    PlayerModel m;
    if (!RecordJson::ReadInt(json, "KatSayisi", m.KatSayisi) ||
        !RecordJson::ReadIntArray(json, "Katlar", m.Katlar) ||
        !RecordJson::ReadIntArray(json, "Silahlar", m.Silahlar))
        return std::nullopt;
    return m;
}

std::optional<PlayerModel> PlayerModel::Parse(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return FromJson(json);
}

bool PlayerModel::FitsTower() const {
    return KatSayisi >= 0 && KatSayisi <= kSlots && static_cast<int>(Katlar.size()) == kSlots &&
           static_cast<int>(Silahlar.size()) == kSlots;
}
