/*
 * Tests the shopper that picks tower upgrades and the campaign that plays a range of levels with
 * it. The shopper tests need only the shipped price tables and towers built by hand. The campaign
 * tests play whole careers, first through BattleCampaign::Run and then through the command's
 * flags, and read back the rows, the summary, the chart and the exit status. Those runs touch
 * process-wide state, so they use a fixture that starts from a fresh save and resets the scene
 * manager afterwards.
 */
#include <regex>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/BattleCampaign.h"
#include "battle/BattleCommands.h"
#include "battle/CampaignShopper.h"
#include "engine/platform/CommandModes.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"
#include "meta/FloatText.h"

namespace {

ShopTables Tables() {
    return ShopTables::LoadShipped();
}

TEST(CampaignShopperTest, TheBestStepIsTheAffordableOneWithTheMostScorePerCoin) {
    const ShopTables tables = Tables();
    const PlayerModel first = PlayerModel::FirstRun();
    // With no coins there is no affordable step, and the answer is an empty optional rather than a
    // step of zero gain.
    EXPECT_FALSE(CampaignShopper::BestStep(first, tables, 0).has_value());

    auto step = CampaignShopper::BestStep(first, tables, 100000);
    ASSERT_TRUE(step.has_value());
    // No other step gives more per coin.
    const double now = CampaignShopper::Score(first, tables);
    // The yardstick is score gained per coin, so a gain of 50 for 200 coins (0.25) beats a gain of
    // 80 for 400 (0.2).
    const double best = step->gain / step->price;
    // Only weapon changes in the first two slots are tried here; stronger floor types and added
    // floors are not compared. Weapon 0 is skipped, and each later weapon must have a price
    // because the optional is dereferenced.
    for (int slot = 0; slot < 2; ++slot)
        for (int weapon = 1; weapon < tables.WeaponCount(); ++weapon) {
            PlayerModel after = first;
            after.Silahlar[slot] = weapon;
            // The best step may itself be one of those tried, so equality has to pass; the
            // tolerance absorbs rounding.
            EXPECT_LE((CampaignShopper::Score(after, tables) - now) / *tables.WeaponPrice(weapon),
                      best + 1e-9);
        }

    // A tower with nothing left to raise asks for nothing.
    const int top = tables.FloorTypeCount() - 1, bestWeapon = tables.WeaponCount() - 1;
    // Six floors, all of the top type with the last weapon. The huge purse in the next check rules
    // out price as the reason for an empty answer.
    PlayerModel full{6, std::vector<int>(6, top), std::vector<int>(6, bestWeapon)};
    EXPECT_FALSE(CampaignShopper::BestStep(full, tables, 1e9f).has_value());
    // Each floor prints as type:weapon, with "-" for a weapon of -1. Only the first three slots
    // appear because the floor count is 3.
    EXPECT_EQ(CampaignShopper::Describe({3, {2, 1, 0, -1, -1, -1}, {5, -1, 0, -1, -1, -1}}), "2:5 1:- 0:0");
}

TEST(CampaignShopperTest, TheCheapestStepCostsNoMoreThanAnyOtherAndANewFloorCountsItsFirstWeapon) {
    const ShopTables tables = Tables();
    const PlayerModel first = PlayerModel::FirstRun();
    const std::vector<CampaignShopper::Step> steps = CampaignShopper::Steps(first, tables, 100000);
    // Both calls get the same tower and the same coins, so the cheapest step is compared with the
    // list it could have come from.
    auto cheapest = CampaignShopper::CheapestStep(first, tables, 100000);
    ASSERT_TRUE(cheapest.has_value());
    for (const CampaignShopper::Step& step : steps) {
        EXPECT_GE(step.cost, cheapest->cost);
        EXPECT_GT(step.gain, 0);
        if (step.kind == CampaignShopper::Step::Kind::AddFloor) {
            // The floor's price is looked up by the floor count before the purchase, and weapon 0
            // is added because a new floor comes armed.
            EXPECT_EQ(step.cost, *tables.AddFloorPrice(first.KatSayisi) + *tables.WeaponPrice(0));
        }
    }
    // Nothing is offered that the coins cannot pay for.
    for (const CampaignShopper::Step& step : CampaignShopper::Steps(first, tables, cheapest->cost))
        EXPECT_LE(step.cost, cheapest->cost);
}

TEST(CampaignShopperTest, PolicyNamesReadBackAndAnUnknownNameIsNone) {
    for (auto policy : {CampaignShopper::Policy::Best, CampaignShopper::Policy::Cheapest,
                        CampaignShopper::Policy::CheapestRestock, CampaignShopper::Policy::NoBonuses,
                        CampaignShopper::Policy::Casual})
        EXPECT_EQ(CampaignShopper::ParsePolicy(CampaignShopper::PolicyName(policy)), policy);
    // Names are matched with their case: "best" is a policy, "Best" is not.
    EXPECT_FALSE(CampaignShopper::ParsePolicy("Best").has_value());
    EXPECT_FALSE(CampaignShopper::ParsePolicy("").has_value());
}

class BattleCampaignTest : public FreshSaveFixture {
  protected:
    void TearDown() override {
        // The scene manager's state is static and the base teardown does not clear it, so it is
        // reset here before the next test.
        engine::SceneManager::Reset();
        FreshSaveFixture::TearDown();
    }
};

TEST_F(BattleCampaignTest, AShortCareerShopsThroughTheShopAndCarriesItsCoinsFromLevelToLevel) {
    BattleCampaign::Request request;
    request.firstLevel = 1;
    request.lastLevel = 3;
    std::vector<std::string> lines;
    // The callback fills a local by reference, so the vector has to outlive the run.
    request.onRow = [&](const std::string& line) { lines.push_back(line); };
    BattleCampaign::Result result = BattleCampaign::Run(request);

    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.reachedLevel, 3);
    ASSERT_EQ(lines.size(), 3u);
    // Policy, level, attempts, coins before, coins after, then the tower as type:weapon pairs. A
    // row such as "best,1,2,2500,40.5,0:1 0:-" matches; coins may carry a fraction.
    const std::regex row(R"(best,\d+,\d+,\d+(\.\d+)?,\d+(\.\d+)?,(\d:(\d+|-) ?)+)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, row)) << line;
    EXPECT_EQ(result.rows[0].coinsBefore, 2500);
    // One row's closing balance is the next row's opening one, so no coins appear or vanish
    // between levels.
    for (size_t i = 1; i < result.rows.size(); ++i)
        EXPECT_EQ(result.rows[i].coinsBefore, result.rows[i - 1].coinsAfter);
    // The first visit spends the starting coins on the tower.
    EXPECT_NE(result.rows[0].tower, "0:0 0:0");
    // A level can take several attempts, so battles are summed, not counted by rows: attempts of
    // 1, 2 and 1 make 4 battles.
    int battles = 0;
    for (const auto& r : result.rows) battles += r.attempts;
    EXPECT_EQ(result.battles, battles);
    EXPECT_EQ(BattleCampaign::Summary(result),
              "campaign best: reached level 3 in " + std::to_string(battles) + " battles, coins=" +
                  FloatText(result.coins) + ", most attempts " + std::to_string(result.Worst()->attempts) +
                  " (level " + std::to_string(result.Worst()->level) + ")");
    // The career's save was its own: the caller's is untouched.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::ilkkayit));

    // The same seed plays the same career.
    std::vector<std::string> again;
    request.onRow = [&](const std::string& line) { again.push_back(line); };
    // Only the callback was replaced; the rest of the request, seed included, is the same as in
    // the first run.
    BattleCampaign::Run(request);
    EXPECT_EQ(again, lines);
}

TEST_F(BattleCampaignTest, TheCommandPrintsARowPerLevelAndEndsWithTheSummary) {
    engine::CommandArgs options;
    options.headless = true;
    options.seed = 3;
    options.flags = {"--campaign", "--levels", "1-2"};
    testing::internal::CaptureStdout();
    std::optional<int> status = BattleCommands::Run(options);
    const std::string out = testing::internal::GetCapturedStdout();
    // Comparing with a filled optional also fails when the command returns no status at all.
    EXPECT_EQ(status, std::optional<int>(0));
    // regex_match must consume the whole output, so an extra line fails, as does a missing line
    // break at the end.
    const std::regex expected(R"(policy,level,attempts,coins_before,coins_after,tower
best,1,\d+,[^\n]+
best,2,\d+,[^\n]+
campaign best: reached level 2 in \d+ battles, coins=\d+, most attempts \d+ \(level \d\)
)");
    EXPECT_TRUE(std::regex_match(out, expected)) << out;

    // Two policies: each plays its own career from a fresh save, then both summaries follow, and the
    // chart draws both careers.
    engine::testing::TempFolder charts;
    const std::string chart = charts.path() + "/careers.svg";
    // The policies run in the order given, which fixes the order of the rows and summaries
    // expected below.
    options.flags = {"--campaign", "--levels", "1-2", "--policy", "no-bonuses,casual", "--plot", chart};
    testing::internal::CaptureStdout();
    status = BattleCommands::Run(options);
    const std::string both = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, std::optional<int>(0));
    const std::regex twoCareers(R"(policy,[^\n]+
no-bonuses,1,[^\n]+
no-bonuses,2,[^\n]+
casual,1,[^\n]+
casual,2,[^\n]+
campaign no-bonuses: reached level 2 [^\n]+
campaign casual: reached level 2 [^\n]+
)");
    EXPECT_TRUE(std::regex_match(both, twoCareers)) << both;
    // A chart that was not written reads as empty text, so the searches below fail instead of the
    // test crashing.
    const std::string svg = engine::Files::ReadAll(chart).value_or("");
    EXPECT_NE(svg.find(">no-bonuses</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">casual</text>"), std::string::npos) << svg;
    // Per career a coin line and an attempt line.
    size_t lines = 0;
    // Searching on from at + 1 steps past the match just found. Two careers with two lines each
    // make four.
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4u);

    // A known prefix is not enough, and an empty name in the list is refused rather than skipped.
    for (const char* names : {"bestest", "best,", "best,,casual"}) {
        options.flags = {"--campaign", "--levels", "1-2", "--policy", names};
        testing::internal::CaptureStderr();
        EXPECT_EQ(BattleCommands::Run(options), std::optional<int>(2)) << names;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--policy needs one or more of best, cheapest"),
                  std::string::npos)
            << names;
    }

    // A range running backwards is refused with status 2, not played as an empty career.
    options.flags = {"--campaign", "--levels", "3-1"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(BattleCommands::Run(options), std::optional<int>(2));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--campaign needs --levels A-B"),
              std::string::npos);
}

}  // namespace
