#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/LevelScoreItem.h"

// "LevelScore.json": entry i belongs to level i+1, one entry per level won so far.
struct LevelScore {
    std::vector<LevelScoreItem> LevelScores;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    static std::optional<LevelScore> FromJson(const nlohmann::json& json);
    static std::optional<LevelScore> Parse(std::string_view text);

    bool operator==(const LevelScore&) const = default;
};
