#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's tower, stored as "Player.json".
struct PlayerModel {
    static constexpr int kSlots = 6;

    // Number of floors in use, 2 to 6: slots 0 .. KatSayisi-1.
    int KatSayisi = 0;
    // Floor type id per slot, -1 for an empty slot.
    std::vector<int> Katlar;
    // Weapon id per slot, -1 for no weapon.
    std::vector<int> Silahlar;

    // Two type-0 floors each carrying weapon 0, the tower of a fresh installation.
    static PlayerModel FirstRun();

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // Nothing when the text is not a readable record.
    static std::optional<PlayerModel> FromJson(const nlohmann::json& json);
    static std::optional<PlayerModel> Parse(std::string_view text);
    // True when the record can stand on the six anchors (a count of 0..6 and six entries per array).
    bool FitsTower() const;

    bool operator==(const PlayerModel&) const = default;
};
