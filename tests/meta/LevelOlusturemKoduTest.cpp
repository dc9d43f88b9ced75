/*
 * Checks LevelOlusturemKodu from two sides: the text it builds when it is added to an object, and
 * its static StepDown and StepUp on arrays of six numbers. The text tests go through one helper
 * that seeds the shared random state before the component exists, so a run can be repeated. The
 * step tests call the functions directly and need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "meta/LevelOlusturemKodu.h"

namespace {

using Values = std::array<int, 6>;

// The text is read straight after AddComponent with no frame run, so the records must be complete
// by then. It is returned by value and outlives the local world that owns the component.
std::string GenerateWithSeed(uint64_t seed) {
    engine::Random::InitState(seed);
    engine::World world;
    auto* generator = engine::GameObject::Create("gen")->AddComponent<LevelOlusturemKodu>();
    return generator->text;
}

TEST(LevelOlusturemKoduTest, RecordsStartAtLevel106WithWeaponsBeforeFloors) {
    engine::LogCapture log;
    const std::string text = GenerateWithSeed(1);
    ASSERT_EQ(text.rfind("{'LevelNo': 106,\n'KatSayisi': 5,\n'Silahlar':[", 0), 0u) << text.substr(0, 80);
    EXPECT_TRUE(log.Contains(text.substr(0, 200))) << "the records are written to the log";

    // Five numbers with a comma and space plus one without make exactly six per list. The closing
    // comma belongs to the record, so the last record has one too.
    const std::regex record(
        R"(\{'LevelNo': (\d+),\n'KatSayisi': 5,\n'Silahlar':\[(-?\d+, ){5}-?\d+\],\n'Katlar':\[(-?\d+, ){5}-?\d+\]\},)");
    int expectedNo = 106;
    size_t consumed = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator();
         ++it) {
        // The iterator would silently skip text that does not match, so each match must begin
        // where the one before ended. Together with the size check after the loop, this shows that
        // the text is nothing but records.
        ASSERT_EQ(static_cast<size_t>(it->position()), consumed)
            << "records follow each other with nothing between";
        EXPECT_EQ(std::stoi((*it)[1]), expectedNo++);
        consumed += static_cast<size_t>(it->length());
    }
    EXPECT_EQ(consumed, text.size());
    // 100 rounds of 3 or 4 records each.
    const int records = expectedNo - 106;
    EXPECT_GE(records, 300);
    EXPECT_LE(records, 400);
}

TEST(LevelOlusturemKoduTest, SameSeedSameRecordsOtherSeedOtherRecords) {
    const std::string first = GenerateWithSeed(7);
    EXPECT_EQ(GenerateWithSeed(7), first);
    EXPECT_NE(GenerateWithSeed(8), first);
}

TEST(LevelOlusturemKoduTest, WeaponStepDownLowersTheLastValueAboveTheFirst) {
    struct Case {
        Values before, after;
    } cases[] = {
        {{4, 3, 2, 1, 4, 2}, {2, 3, 2, 1, 4, 2}},  // nothing above 4: the first value itself
        {{2, 5, 1, 6, 2, 0}, {2, 5, 1, 4, 2, 0}},  // the last value above 2 is at index 3
        {{1, 1, 1, 1, 1, 9}, {1, 1, 1, 1, 1, 7}},
    };
    // The chosen value drops by 2 in each case: 4 to 2, 6 to 4, 9 to 7.
    for (const auto& c : cases) {
        Values v = c.before;
        LevelOlusturemKodu::StepDown(v);
        EXPECT_EQ(v, c.after);
    }
}

TEST(LevelOlusturemKoduTest, StepUpRaisesOneValueWithinTheRules) {
    engine::Random::InitState(3);
    const Values starts[] = {{1, 0, 3, 2, 3, 1}, {0, 1, 1, 1, 3, 3}, {5, 5, 5, 6, 6, 6}, {0, 0, 0, 1, 1, 1}};
    for (const Values& start : starts) {
        for (int run = 0; run < 50; ++run) {
            Values v = start;
            LevelOlusturemKodu::StepUp(v);
            int raised = -1;
            for (int i = 0; i < 6; ++i) {
                if (v[i] == start[i]) continue;
                ASSERT_EQ(raised, -1) << "only one value changes";
                ASSERT_EQ(v[i], start[i] + 1);
                raised = i;
            }
            ASSERT_NE(raised, -1);
            const int m = *std::min_element(start.begin(), start.end());
            // With {0, 1, 1, 1, 3, 3} the limit is 4, so no 3 may rise, and raising the 0 would
            // make four 1s. That leaves the three 1s as candidates.
            EXPECT_LT(start[raised] + 1, m + 4) << "a raised value stays below the smallest + 4";
            for (int x : v) EXPECT_LE(std::count(v.begin(), v.end(), x), 3);
        }
    }
}

}  // namespace
