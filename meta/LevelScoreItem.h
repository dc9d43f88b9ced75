#pragma once
#include <nlohmann/json.hpp>
#include <optional>

// The result of one won level.
struct LevelScoreItem {
    int Level = 0;
    // Best star result, 1 to 3; only ever raised.
    int Star = 0;
    // Written as 100 when the entry is made; never read.
    int Puan = 0;

    nlohmann::ordered_json ToJson() const;
    static std::optional<LevelScoreItem> FromJson(const nlohmann::json& json);

    bool operator==(const LevelScoreItem&) const = default;
};
