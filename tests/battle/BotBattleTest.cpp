/*
 * Plays whole battles with the bot at the controls and checks what they leave behind: the outcome,
 * the stored preferences and files, the bonus stocks and the poses of the objects after each fixed
 * step. The outcome and bonus tests write the save first and then hand a seed to BattleRun::Play.
 * TraceBattle builds the world by hand instead, so that a StepDigest can be added behind the
 * engine modules, and its BattleTrace results are compared between seeds. The last test checks
 * what BattleSimulation makes of several runs: rows, CSV, SVG and the parsing of a level range.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleBot.h"
#include "battle/BattleCommands.h"
#include "battle/BattleOutcome.h"
#include "battle/BattleSimulation.h"
#include "engine/core/Content.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"

namespace {

class BotBattleTest : public FreshSaveFixture {};

TEST_F(BotBattleTest, TheBotWinsLevelOneAndTheWinIsRecorded) {
    SaveData::IlkKayit();
    // A value other than 0 goes in first, so the check for 0 after the battle shows that the run
    // itself changed it.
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
    // 2500 is the balance from before the battle; with the 60 coins won, 2560 must be stored.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 2500 + outcome->coins);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::zorluk), 0);
    // The whole file is compared as text, so another key order or an extra entry fails too. Only
    // the star count comes from the outcome, as 1 to 3 are all accepted above.
    EXPECT_EQ(*engine::Files::ReadAll(File("LevelScore.json")),
              R"({"LevelScores":[{"Level":1,"Star":)" + std::to_string(outcome->stars) + R"(,"Puan":100}]})");
    // "levelcpu" is the next step's business, not the result's.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::levelcpu), 1);
}

// Folds the position and rotation of every object into a digest after each fixed step (added after the
// physics module, so it sees the step's outcome).
class StepDigest : public engine::EngineModule {
  public:
    explicit StepDigest(engine::World& world) : world_(world) {}
    void FixedStep(float) override {
        for (const auto& object : world_.objects()) {
            engine::Vector3 p = object->transform()->position();
            engine::Quaternion q = object->transform()->rotation();
            // The raw bytes of the floats go in, so the smallest difference counts: even 0.0 and
            // -0.0 give different digests. The order of the objects matters as well.
            for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Mix(&value, sizeof value);
        }
        ++steps;
    }
    uint64_t digest = 1469598103934665603ull;  // FNV-1a
    long steps = 0;

  private:
    // The cast to unsigned char keeps a byte such as 0x80 from being sign-extended over the upper
    // bits of the digest. The 64-bit unsigned product may overflow; it wraps around by definition.
    void Mix(const void* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i)
            digest = (digest ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    }
    engine::World& world_;
};

struct BattleTrace {
    uint64_t digest = 0;
    long steps = 0;
    // Stays false when the scene did not load or 600 seconds of game time ran out. Check it before
    // comparing digests: two traces that failed to load would both hold 0 and look equal.
    bool decided = false;
};

// One bot battle of level 4 with `seed`, as BattleRun plays it, with the digest watching every step.
BattleTrace TraceBattle(uint64_t seed) {
    // The random source and the input state are static and outlive a World, so they are set back
    // before each trace; otherwise a second run could start from what the first one left.
    engine::Random::InitState(seed);
    engine::Input::Reset();
    engine::ScriptedInput::Clear();
    GameMenager::zorluk = 1;
    engine::Preferences::SetInt(PrefKeys::levelcpu, 4);
    engine::World world;
    world.SetRenderingEnabled(false);
    engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
    StepDigest* digest = world.AddModule<StepDigest>(world);
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    if (!engine::SceneManager::LoadSceneNow("level")) return {};
    engine::GameObject::Create("BattleBot")->AddComponent<BattleBot>();
    while (!BattleRun::Decided() && engine::Time::timeAsDouble() < 600) world.RunFrame(1.0 / 60.0);
    return {digest->digest, digest->steps, BattleRun::Decided().has_value()};
}

TEST_F(BotBattleTest, TheBotSpendsItsBonusesInBattleAndNeverBelowZero) {
    SaveData::IlkKayit();
    // Four enemy floors against a small tower: fire comes in, floors weaken, the enemy is worth bombing.
    SaveData::WritePlayer({2, {0, 0, -1, -1, -1, -1}, {0, 0, -1, -1, -1, -1}});
    auto list = LevelDataList::LoadShipped();
    int level = 0;
    // Stops at the first level with KatSayisi 3, which means four floors as the count starts at 0.
    // Index 6 would become level 7, so a level still at 0 means that none was found.
    for (size_t i = 0; i < list.Levels.size() && !level; ++i)
        if (list.Levels[i].KatSayisi == 3) level = static_cast<int>(i) + 1;
    ASSERT_GT(level, 0);
    engine::Preferences::SetInt(PrefKeys::levelcpu, level);
    // With one of each in stock, exactly 0 afterwards means that the bonus was used once and the
    // stock did not go on to -1.
    for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba})
        engine::Preferences::SetFloat(key, 1);
    BattleRun::Settings settings;
    settings.seed = 5;
    ASSERT_TRUE(BattleRun::Play(settings));
    for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba})
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(key), 0) << key << " was not used";
}

TEST_F(BotBattleTest, TheBotWithoutBonusesSpendsNoneAndTheCasualOneSpendsSomeAtItsOwnMoments) {
    const int level = LevelWithEnemyFloors(4);
    ASSERT_GT(level, 0);
    // Plays one battle and returns the sum of the four stocks left. Each call writes the save, the
    // level and the stocks anew, so calls do not affect one another. It starts from 4 x 2 = 8, so
    // a result of 8 means that nothing was spent. The checks inside are EXPECTs because an ASSERT
    // cannot leave a function that returns a value.
    auto stocksLeft = [&](BattleBot::Bonuses bonuses, uint64_t seed) {
        SaveData::IlkKayit();
        SaveData::WritePlayer({2, {0, 0, -1, -1, -1, -1}, {0, 0, -1, -1, -1, -1}});
        engine::Preferences::SetInt(PrefKeys::levelcpu, level);
        for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba})
            engine::Preferences::SetFloat(key, 2);
        BattleRun::Settings settings;
        settings.seed = seed;
        settings.bonuses = bonuses;
        EXPECT_TRUE(BattleRun::Play(settings).has_value());
        float left = 0;
        for (const char* key : {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma, PrefKeys::bomba}) {
            EXPECT_GE(engine::Preferences::GetFloat(key), 0) << key;
            left += engine::Preferences::GetFloat(key);
        }
        return left;
    };
    EXPECT_FLOAT_EQ(stocksLeft(BattleBot::Bonuses::None, 5), 8);
    EXPECT_LT(stocksLeft(BattleBot::Bonuses::Casual, 1), 8);
    // The same seed spends them the same way; the casual moments come from the seeded random source.
    EXPECT_FLOAT_EQ(stocksLeft(BattleBot::Bonuses::Casual, 1), stocksLeft(BattleBot::Bonuses::Casual, 1));
}

TEST_F(BotBattleTest, OneSeedGivesTheSameObjectPosesAfterEveryStepAndAnotherSeedDoesNot) {
    SaveData::IlkKayit();
    BattleTrace first = TraceBattle(11);
    BattleTrace second = TraceBattle(11);
    BattleTrace other = TraceBattle(12);
    ASSERT_TRUE(first.decided && second.decided && other.decided);
    // Guards against comparing traces that ended almost at once and so cover hardly any of the
    // battle.
    EXPECT_GT(first.steps, 50);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_NE(first.digest, other.digest);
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
    // The header and one row for each of the two levels, each ended by a newline, make three.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    std::string svg = BattleSimulation::Svg(rows);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);

    int first = 0, last = 0;
    struct Case {
        const char* text;
        bool ok;
        int a, b;
    };
    for (auto c : {Case{"1-10", true, 1, 10},
                   {"7", true, 7, 7},
                   {"0-3", false, 0, 0},
                   {"5-2", false, 0, 0},
                   {"x", false, 0, 0},
                   {"3-", false, 0, 0}}) {
        // first and last are shared by all cases and read only after a success, so the test leaves
        // open what a refused text does to them. A single number is a range of one level: "7"
        // gives 7 to 7.
        EXPECT_EQ(BattleSimulation::ParseRange(c.text, first, last), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::pair(first, last), std::pair(c.a, c.b));
        }
    }
}

}  // namespace
