/*
 * Turns the parsed level list into a LevelDataList and records an error for each thing that would
 * stop a level's enemy tower from being built. An unreadable list ends the check at once, while a
 * badly formed level is skipped after its first error, so one run still reports on the levels
 * after it. Errors carry the file name plus a path such as /Levels/3/Katlar/0.
 */
#include "battle/LevelListCheck.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "meta/LevelDataList.h"

void LevelListCheck::Validate(const std::string& file, const nlohmann::json& document,
                              engine::ContentErrors& errors) {
    auto list = LevelDataList::FromJson(document);
    if (!list) {
        errors.Add(
            file,
            "not a level list (\"Levels\": a list of {LevelNo, KatSayisi, Katlar, Silahlar} of integers)");
        return;
    }
    if (list->Levels.empty()) errors.Add(file, "the level list is empty");
    if (list->Levels.size() > LevelDataList::kMaxLevels)
        errors.Add(file, "the level list holds " + std::to_string(list->Levels.size()) +
                             " levels, more than the " + std::to_string(LevelDataList::kMaxLevels) +
                             " a level list may hold");
    // The game never plays a level past the limit, so only the levels it plays are checked.
    for (size_t i = 0; i < std::min(list->Levels.size(), LevelDataList::kMaxLevels); ++i) {
        const LevelData& level = list->Levels[i];
        const std::string where = file + ": /Levels/" + std::to_string(i);
        // KatSayisi is the index of the top floor, not a count: 0 means one floor, 5 fills all six
        // slots.
        if (level.KatSayisi < 0 || level.KatSayisi >= LevelData::kSlots) {
            errors.Add(where, "KatSayisi " + std::to_string(level.KatSayisi) + " is not a top slot 0..5");
            continue;
        }
        // The loop below indexes both lists up to KatSayisi, so their sizes have to be settled
        // first.
        if (static_cast<int>(level.Katlar.size()) != LevelData::kSlots ||
            static_cast<int>(level.Silahlar.size()) != LevelData::kSlots) {
            errors.Add(where, "Katlar and Silahlar need six entries each");
            continue;
        }
        // The bound is inclusive: KatSayisi 2 checks slots 0, 1 and 2, and ids in higher slots go
        // unchecked.
        for (int k = 0; k <= level.KatSayisi; ++k) {
            std::string floor = "dusman/katlar/dusman_kat" + std::to_string(level.Katlar[k]);
            std::string weapon = "dusman/silahlar/dusman_silah" + std::to_string(level.Silahlar[k]);
            if (!engine::Resources::Exists(floor))
                errors.Add(where + "/Katlar/" + std::to_string(k), "no resource " + floor);
            if (!engine::Resources::Exists(weapon))
                errors.Add(where + "/Silahlar/" + std::to_string(k), "no resource " + weapon);
        }
    }
}
