#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ContentError.h"

// The --check-content check of the shipped level list: it holds at most LevelDataList::kMaxLevels levels,
// and every level fits the six enemy anchors and every floor and weapon id it names has its resource.
class LevelListCheck {
  public:
    static void Validate(const std::string& file, const nlohmann::json& document,
                         engine::ContentErrors& errors);
};
