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

std::vector<std::string> BattleCampaign::VisitShop(const Request& request, const std::array<float, 4>& used) {
    engine::World world;
    world.SetRenderingEnabled(false);
    if (request.addModules) request.addModules(world);
    engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
    RegisterBattleComponents();
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    if (!engine::SceneManager::LoadSceneNow("shop")) {
        engine::Log::Error("campaign: there is no scene \"shop\"; the bot plays on without shopping");
        return {};
    }
    world.RunFrame(1.0 / 60.0);  // the shop opens in its first frame
    ShopMenager* shop = ShopMenager::Find();
    if (!shop) {
        engine::Log::Error("campaign: the scene \"shop\" has no ShopMenager");
        return {};
    }
    std::vector<std::string> bought = CampaignShopper::Visit(*shop, used);
    world.RunFrame(1.0 / 60.0);
    return bought;
}

BattleCampaign::Result BattleCampaign::Run(const Request& request) {
    Result result;
    auto started = std::chrono::steady_clock::now();
    ScratchSave save("campaign");
    if (!save.ok()) {
        engine::Log::Error("campaign: no temporary folder for the career's save");
        return result;
    }
    const int levelCount = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    CampaignShopper::Stocks used{};
    std::array<bool, ShopTables::kBonusCount> everUsed{};
    for (int level = request.firstLevel; level <= request.lastLevel; ++level) {
        if (level > levelCount) {
            engine::Log::Warning("campaign: level " + std::to_string(level) + " is not in the list of " +
                                 std::to_string(levelCount) + " levels");
            break;
        }
        Row row;
        row.level = level;
        row.coinsBefore = Preferences::GetFloat(PrefKeys::para);
        while (!row.won && row.attempts < request.maxAttempts) {
            for (const std::string& item : VisitShop(request, used))
                engine::Log::Debug("campaign: level " + std::to_string(level) + " buys " + item);
            const CampaignShopper::Stocks before = CampaignShopper::ReadStocks();
            Preferences::SetInt(PrefKeys::levelcpu, level);
            BattleRun::Settings settings;
            settings.seed = request.seed * 1000003ull + static_cast<uint64_t>(level) * 1000 + row.attempts;
            settings.addModules = request.addModules;
            auto outcome = BattleRun::Play(settings);
            const CampaignShopper::Stocks after = CampaignShopper::ReadStocks();
            ++row.attempts;
            ++result.battles;
            result.simulatedSeconds += outcome ? outcome->seconds : settings.limitSeconds;
            row.won = outcome && outcome->won;
            // A kind the bot has used once is one it will use again: after a loss it buys those back.
            for (size_t i = 0; i < used.size(); ++i) {
                everUsed[i] = everUsed[i] || after[i] < before[i];
                used[i] = !row.won && everUsed[i] ? 1 : 0;
            }
        }
        row.coinsAfter = Preferences::GetFloat(PrefKeys::para);
        row.tower = CampaignShopper::Describe(SaveData::ReadPlayer());
        result.rows.push_back(row);
        if (request.onRow) request.onRow(CsvRow(row));
        result.reachedLevel = level;
        if (!row.won) break;
        if (level == request.lastLevel) result.finished = true;
    }
    result.coins = Preferences::GetFloat(PrefKeys::para);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::string BattleCampaign::CsvRow(const Row& row) {
    return std::to_string(row.level) + "," + std::to_string(row.attempts) + "," + FloatText(row.coinsBefore) +
           "," + FloatText(row.coinsAfter) + "," + row.tower;
}

std::string BattleCampaign::Summary(const Result& result) {
    return "campaign: reached level " + std::to_string(result.reachedLevel) + " in " +
           std::to_string(result.battles) + " battles, coins=" + FloatText(result.coins);
}

std::string BattleCampaign::Svg(const Result& result) {
    const double width = 900, height = 400, left = 60, right = 60, top = 30, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    const auto& rows = result.rows;
    float maxCoins = 1;
    for (const Row& r : rows) maxCoins = std::max(maxCoins, r.coinsAfter);
    const double barW = rows.empty() ? 0 : plotW / rows.size();
    auto y = [&](double fraction) { return top + plotH * (1 - fraction); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<line x1=\"" << left << "\" y1=\"" << y(0) << "\" x2=\"" << left + plotW << "\" y2=\"" << y(0)
        << "\" stroke=\"black\"/>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const double h = plotH * rows[i].attempts / 10.0;
        svg << "<rect x=\"" << left + barW * i << "\" y=\"" << y(0) - h << "\" width=\""
            << std::max(barW - 1, 1.0) << "\" height=\"" << h << "\" fill=\""
            << (rows[i].won ? "#2a7de1" : "#d9534f") << "\"/>\n";
    }
    svg << "<polyline fill=\"none\" stroke=\"#e1a12a\" stroke-width=\"2\" points=\"";
    for (size_t i = 0; i < rows.size(); ++i)
        svg << left + barW * (i + 0.5) << "," << y(rows[i].coinsAfter / maxCoins) << " ";
    svg << "\"/>\n";
    size_t step = rows.size() > 20 ? rows.size() / 10 : 1;
    for (size_t i = 0; i < rows.size(); i += step)
        svg << "<text x=\"" << left + barW * (i + 0.5) << "\" y=\"" << y(0) + 16
            << "\" font-size=\"11\" text-anchor=\"middle\">" << rows[i].level << "</text>\n";
    svg << "<text x=\"" << left - 8 << "\" y=\"" << y(1) + 4
        << "\" font-size=\"11\" text-anchor=\"end\">10</text>\n"
        << "<text x=\"" << left + plotW + 6 << "\" y=\"" << y(1) + 4 << "\" font-size=\"11\">"
        << FloatText(maxCoins) << "</text>\n"
        << "<text x=\"" << left
        << "\" y=\"18\" font-size=\"13\" fill=\"#2a7de1\">attempts per level (of 10)</text>\n"
        << "<text x=\"" << left + 220
        << "\" y=\"18\" font-size=\"13\" fill=\"#e1a12a\">coins after the level</text>\n"
        << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 10
        << "\" font-size=\"12\" text-anchor=\"middle\">level</text>\n</svg>\n";
    return svg.str();
}
