/*
 * Plays a career of shop visits and battles on a temporary save and turns the outcome into text
 * and a chart. Run is the driver: for each attempt it calls VisitShop, then BattleRun::Play, and
 * the two pass coins, stocks and the level to each other through the saved preferences, not
 * through arguments. What each level took is kept as a Row in the Result. CsvRow, Summary and Svg
 * only read those rows and can be called on a finished Result without a World.
 */
#include "battle/BattleCampaign.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "battle/BattleComponents.h"
#include "battle/BattleRun.h"
#include "battle/CampaignShopper.h"
#include "engine/EngineModules.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"
#include "meta/ShopMenager.h"

using engine::Preferences;

namespace {}  // namespace

std::vector<std::string> BattleCampaign::VisitShop(const Request& request,
                                                   const CampaignShopper::Stocks& used,
                                                   std::mt19937_64& random) {
    // This World lives only for the visit and is gone before the battle starts. Rendering is off
    // and audio is null, so the visit needs neither a picture nor sound.
    engine::World world;
    world.SetRenderingEnabled(false);
    if (request.addModules) request.addModules(world);
    engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
    // Registered before the scene is loaded, so that the scene's battle components are known by
    // then.
    RegisterBattleComponents();
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    if (!engine::SceneManager::LoadSceneNow("shop")) {
        engine::Log::Error("campaign: there is no scene \"shop\"; the bot plays on without shopping");
        // An empty list is also the answer when nothing was bought; the career goes on in both
        // cases.
        return {};
    }
    world.RunFrame(1.0 / 60.0);  // the shop opens in its first frame
    ShopMenager* shop = ShopMenager::Find();
    if (!shop) {
        engine::Log::Error("campaign: the scene \"shop\" has no ShopMenager");
        return {};
    }
    std::vector<std::string> bought = CampaignShopper::Visit(*shop, used, request.policy, random);
    world.RunFrame(1.0 / 60.0);
    return bought;
}

BattleCampaign::Result BattleCampaign::Run(const Request& request) {
    Result result;
    result.policy = request.policy;
    auto started = std::chrono::steady_clock::now();
    // Has to come before the first read of the preferences and stay alive until the last one, as
    // the career's coins and stocks live in this save.
    ScratchSave save("campaign");
    if (!save.ok()) {
        engine::Log::Error("campaign: no temporary folder for the career's save");
        // The caller gets a result with no rows, no battles and finished still false.
        return result;
    }
    const int levelCount = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    CampaignShopper::Stocks used{};
    // One generator serves all the visits of the career, so each visit continues the sequence of
    // the one before.
    std::mt19937_64 random(request.seed);
    // Policies other than NoBonuses and Casual all play with planned bonuses.
    const BattleBot::Bonuses bonuses =
        request.policy == CampaignShopper::Policy::NoBonuses ? BattleBot::Bonuses::None
        : request.policy == CampaignShopper::Policy::Casual  ? BattleBot::Bonuses::Casual
                                                             : BattleBot::Bonuses::Planned;
    // Kept outside the level loop: a bonus first used on level 2 is still marked for buying back
    // after a loss on level 9.
    std::array<bool, ShopTables::kBonusCount> everUsed{};
    for (int level = request.firstLevel; level <= request.lastLevel; ++level) {
        // Levels count from 1, so with a list of 50 the level 50 is played and 51 ends the career.
        // The rows so far are kept and finished stays false.
        if (level > levelCount) {
            engine::Log::Warning("campaign: level " + std::to_string(level) + " is not in the list of " +
                                 std::to_string(levelCount) + " levels");
            break;
        }
        Row row;
        row.level = level;
        // Read before the first shop visit, so the difference to coinsAfter covers the purchases
        // and earnings of all attempts at the level.
        row.coinsBefore = Preferences::GetFloat(PrefKeys::para);
        // With maxAttempts at 0 no battle is played, yet the level still gets a row with 0
        // attempts and the career stops there.
        while (!row.won && row.attempts < request.maxAttempts) {
            for (const std::string& item : VisitShop(request, used, random))
                engine::Log::Debug("campaign: level " + std::to_string(level) + " buys " + item);
            // Read after the shopping, so that a drop by the end of the battle means use in the
            // battle and purchases do not blur it.
            const CampaignShopper::Stocks before = CampaignShopper::ReadStocks();
            // The settings below carry no level; the battle learns it from this preference.
            Preferences::SetInt(PrefKeys::levelcpu, level);
            BattleRun::Settings settings;
            // Each attempt gets its own seed: for seed 1 and level 2 the first is 1000003 + 2000 +
            // 0 = 1002003 and the second 1002004. The attempt count must therefore be read before
            // it is raised below.
            settings.seed = request.seed * 1000003ull + static_cast<uint64_t>(level) * 1000 + row.attempts;
            settings.addModules = request.addModules;
            settings.bonuses = bonuses;
            auto outcome = BattleRun::Play(settings);
            const CampaignShopper::Stocks after = CampaignShopper::ReadStocks();
            ++row.attempts;
            ++result.battles;
            // A battle without an outcome counts as lost and as having lasted the full time limit.
            result.simulatedSeconds += outcome ? outcome->seconds : settings.limitSeconds;
            row.won = outcome && outcome->won;
            // A kind the bot has used once is one it will use again: after a loss it buys those back.
            for (size_t i = 0; i < used.size(); ++i) {
                everUsed[i] = everUsed[i] || after[i] < before[i];
                // A flag for the next visit, not an amount. If the shield stock fell from 2 to 1
                // and the battle was lost, its entry is 1; a win sets all entries to 0.
                used[i] = !row.won && everUsed[i] ? 1 : 0;
            }
        }
        row.coinsAfter = Preferences::GetFloat(PrefKeys::para);
        row.tower = CampaignShopper::Describe(SaveData::ReadPlayer());
        result.rows.push_back(row);
        if (request.onRow) request.onRow(CsvRow(request.policy, row));
        result.reachedLevel = level;
        if (!row.won) break;
        // Reached only after a win, so finished means that the last requested level was won.
        if (level == request.lastLevel) result.finished = true;
    }
    result.coins = Preferences::GetFloat(PrefKeys::para);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

// The pointer leads into rows, so it holds only while the Result lives and its rows are not
// changed.
const BattleCampaign::Row* BattleCampaign::Result::Worst() const {
    const Row* worst = nullptr;
    for (const Row& row : rows)
        if (!worst || row.attempts > worst->attempts) worst = &row;
    return worst;
}

// The columns must stay in the order of CsvHeader.
std::string BattleCampaign::CsvRow(CampaignShopper::Policy policy, const Row& row) {
    return CampaignShopper::PolicyName(policy) + "," + std::to_string(row.level) + "," +
           std::to_string(row.attempts) + "," + FloatText(row.coinsBefore) + "," + FloatText(row.coinsAfter) +
           "," + row.tower;
}

std::string BattleCampaign::Summary(const Result& result) {
    std::string line = "campaign " + CampaignShopper::PolicyName(result.policy) + ": reached level " +
                       std::to_string(result.reachedLevel) + " in " + std::to_string(result.battles) +
                       " battles, coins=" + FloatText(result.coins);
    if (const Row* worst = result.Worst())
        line += ", most attempts " + std::to_string(worst->attempts) + " (level " +
                std::to_string(worst->level) + ")";
    return line;
}

std::string BattleCampaign::Svg(const std::vector<Result>& results) {
    static constexpr const char* kColours[] = {"#2a7de1", "#e1a12a", "#3a9d4a",
                                               "#d9534f", "#8e44ad", "#555555"};
    const double width = 900, height = 420, left = 70, right = 60, top = 30, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // Starts at 1 so that careers without coins do not divide by zero when the points are scaled.
    float maxCoins = 1;
    int firstLevel = 0, lastLevel = 0;
    for (const Result& result : results)
        for (const Row& r : result.rows) {
            maxCoins = std::max(maxCoins, r.coinsAfter);
            // A firstLevel of 0 stands for no row seen yet, which works because levels count from
            // 1.
            firstLevel = firstLevel == 0 ? r.level : std::min(firstLevel, r.level);
            lastLevel = std::max(lastLevel, r.level);
        }
    // At least 1, so a chart of a single level does not divide by zero; its point lands on the
    // left edge.
    const double span = std::max(1, lastLevel - firstLevel);
    // The plot is 900 - 70 - 60 = 770 wide, so for levels 1 to 11 level 6 lies at 70 + 770 * 5 /
    // 10 = 455.
    auto x = [&](int level) { return left + plotW * (level - firstLevel) / span; };
    // SVG's y axis points down, so the fraction is turned over: 0 gives 370, the base line, and 1
    // gives 30, the top.
    auto y = [&](double fraction) { return top + plotH * (1 - fraction); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<line x1=\"" << left << "\" y1=\"" << y(0) << "\" x2=\"" << left + plotW << "\" y2=\"" << y(0)
        << "\" stroke=\"black\"/>\n";
    for (size_t i = 0; i < results.size(); ++i) {
        // The colours repeat from the seventh career on.
        const char* colour = kColours[i % std::size(kColours)];
        // Coins as a solid line, attempts as a dashed one on the right-hand scale of 10.
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (const Row& r : results[i].rows) svg << x(r.level) << "," << y(r.coinsAfter / maxCoins) << " ";
        svg << "\"/>\n<polyline fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"1\" stroke-dasharray=\"4 3\" points=\"";
        // Divided by a fixed 10 and not by the largest count, to match the 10 printed at the right
        // edge: 5 attempts lie at half height, y 200.
        for (const Row& r : results[i].rows) svg << x(r.level) << "," << y(r.attempts / 10.0) << " ";
        svg << "\"/>\n<text x=\"" << left + 130 * i << "\" y=\"18\" font-size=\"13\" fill=\"" << colour
            << "\">" << CampaignShopper::PolicyName(results[i].policy) << "</text>\n";
    }
    // Levels 1 to 50 give 49 / 10 = 4, so the labels read 1, 5, 9 and on to 49. Short ranges would
    // give 0, and the loop below would not end without the minimum of 1.
    const int step = std::max(1, (lastLevel - firstLevel) / 10);
    // The test on lastLevel keeps a chart without rows from being labelled with a level 0.
    for (int level = firstLevel; level <= lastLevel && lastLevel > 0; level += step)
        svg << "<text x=\"" << x(level) << "\" y=\"" << y(0) + 16
            << "\" font-size=\"11\" text-anchor=\"middle\">" << level << "</text>\n";
    svg << "<text x=\"" << left - 8 << "\" y=\"" << y(1) + 4 << "\" font-size=\"11\" text-anchor=\"end\">"
        << FloatText(maxCoins) << "</text>\n"
        << "<text x=\"" << left + plotW + 6 << "\" y=\"" << y(1) + 4 << "\" font-size=\"11\">10</text>\n"
        << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 10
        << "\" font-size=\"12\" text-anchor=\"middle\">level (solid: coins after the level, left scale; "
           "dashed: attempts, right scale)</text>\n</svg>\n";
    return svg.str();
}
