#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/LevelData.h"

// The level list: level n (from 1) is Levels[n-1].
struct LevelDataList {
    // The most levels the game plays from the shipped list: the level select builds a row for each, and a
    // list of 100,000 once took the start scene half a minute.
    static constexpr size_t kMaxLevels = 1000;

    std::vector<LevelData> Levels;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    static std::optional<LevelDataList> FromJson(const nlohmann::json& json);
    static std::optional<LevelDataList> Parse(std::string_view text);
    // The shipped list (resource "json/LevelsData"); an empty list, with an error line, when unreadable. A
    // longer list than kMaxLevels is cut to it, with one logged line.
    static LevelDataList LoadShipped();

    bool operator==(const LevelDataList&) const = default;
};
