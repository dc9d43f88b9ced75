#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

// One level of the shipped list: the enemy tower.
struct LevelData {
    static constexpr int kSlots = 6;

    // Level number as written by the level tools; the game never reads it.
    int LevelNo = 0;
    // Index of the enemy's top slot, 0 to 5: the tower has KatSayisi+1 floors.
    int KatSayisi = 0;
    std::vector<int> Katlar;
    std::vector<int> Silahlar;

    nlohmann::ordered_json ToJson() const;
    static std::optional<LevelData> FromJson(const nlohmann::json& json);

    bool operator==(const LevelData&) const = default;
};
