#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/Options.h"
#include "battle/BattleCommands.h"
#include "battle/BattleOutcome.h"
#include "battle/BattleSimulation.h"
#include "engine/platform/Files.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"

namespace {

class BotBattleTest : public FreshSaveFixture {};

TEST_F(BotBattleTest, TheBotWinsLevelOneAndTheWinIsRecorded) {
    SaveData::IlkKayit();
    engine::Preferences::SetInt(PrefKeys::zorluk, 2);
    BattleRun::Settings settings;
    settings.seed = 3;
    auto outcome = BattleRun::Play(settings);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->won);
    EXPECT_GE(outcome->stars, 1);
    EXPECT_LE(outcome->stars, 3);
    EXPECT_GT(outcome->seconds, 0.1f);

    // One enemy floor (n = 0): 50 for the win plus the floor's coins.
    EXPECT_FLOAT_EQ(outcome->coins, 50 + 10);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 2500 + outcome->coins);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::zorluk), 0);
    EXPECT_EQ(*engine::Files::ReadAll(File("LevelScore.json")),
              R"({"LevelScores":[{"Level":1,"Star":)" + std::to_string(outcome->stars) + R"(,"Puan":100}]})");
    // "levelcpu" is the next step's business, not the result's.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::levelcpu), 1);
}

TEST_F(BotBattleTest, TheBotSpendsItsBonusesInBattleAndNeverBelowZero) {
    SaveData::IlkKayit();
    // Four enemy floors against a small tower: fire comes in, floors weaken, the enemy is worth bombing.
    SaveData::WritePlayer({2, {0, 0, -1, -1, -1, -1}, {0, 0, -1, -1, -1, -1}});
    auto list = LevelDataList::LoadShipped();
    int level = 0;
    for (size_t i = 0; i < list.Levels.size() && !level; ++i)
        if (list.Levels[i].KatSayisi == 3) level = static_cast<int>(i) + 1;
    ASSERT_GT(level, 0);
    engine::Preferences::SetInt(PrefKeys::levelcpu, level);
    for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba})
        engine::Preferences::SetFloat(key, 1);
    BattleRun::Settings settings;
    settings.seed = 5;
    ASSERT_TRUE(BattleRun::Play(settings));
    for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba})
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(key), 0) << key << " was not used";
}

// The command's last line for one headless bot battle.
std::string ResultLine(const std::string& dataDir, const std::string& level, unsigned long long seed) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = seed;
    options.extra = {"--level", level, "--autoplay"};
    testing::internal::CaptureStdout();
    auto status = BattleCommands::Run(options);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, std::optional<int>(0));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out.substr(out.rfind('\n') + 1);
}

TEST_F(BotBattleTest, TheSameSeedEndsWithTheSameResultLine) {
    std::string first = ResultLine(File("a"), "4", 11);
    engine::Preferences::Close();
    std::string second = ResultLine(File("b"), "4", 11);
    EXPECT_EQ(first.rfind("result: ", 0), 0u) << first;
    EXPECT_EQ(first, second);
}

TEST_F(BotBattleTest, SimulationRowsAndChart) {
    BattleSimulation::Request request;
    request.firstLevel = 1;
    request.lastLevel = 2;
    request.runs = 2;
    auto rows = BattleSimulation::Run(request);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].wins, 2);
    EXPECT_GT(rows[0].meanStars, 0);
    std::string csv = BattleSimulation::Csv(rows);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "level,runs,wins,mean_stars,mean_seconds");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    std::string svg = BattleSimulation::Svg(rows);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);

    int first = 0, last = 0;
    struct Case { const char* text; bool ok; int a, b; };
    for (auto c : {Case{"1-10", true, 1, 10}, {"7", true, 7, 7}, {"0-3", false, 0, 0}, {"5-2", false, 0, 0},
                   {"x", false, 0, 0}, {"3-", false, 0, 0}}) {
        EXPECT_EQ(BattleSimulation::ParseRange(c.text, first, last), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::pair(first, last), std::pair(c.a, c.b));
        }
    }
}

}  // namespace
