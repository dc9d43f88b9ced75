#include "battle/BattleCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/Options.h"
#include "battle/BattleBot.h"
#include "battle/BattleCampaign.h"
#include "battle/BattleRun.h"
#include "battle/BattleSimulation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"

namespace {

bool Has(const app::Options& o, const std::string& flag) {
    for (const auto& a : o.extra)
        if (a == flag) return true;
    return false;
}

std::optional<std::string> Value(const app::Options& o, const std::string& flag) {
    for (size_t i = 0; i + 1 < o.extra.size(); ++i)
        if (o.extra[i] == flag) return o.extra[i + 1];
    return std::nullopt;
}

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "volkaran: %s\n", message.c_str());
    return 2;
}

}  // namespace

std::optional<int> BattleCommands::Run(const app::Options& options, ModuleHook addModules) {
    if (options.bench == "battle") return Bench(options, addModules);
    if (Has(options, "--simulate")) return Simulate(options, addModules);
    if (Has(options, "--campaign")) return Campaign(options, addModules);
    if (options.headless && Has(options, "--autoplay")) return HeadlessBattle(options, addModules);
    return std::nullopt;
}

std::string BattleCommands::PrepareWindowed(const app::Options& options) {
    auto level = Value(options, "--level");
    bool autoplay = Has(options, "--autoplay");
    if (!level && !autoplay) return {};
    SaveData::IlkKayit();
    int n = 0;
    if (level && ParseInt(*level, n)) engine::Preferences::SetInt(PrefKeys::levelcpu, n);
    else if (level) engine::Log::Error("--level needs a level number, not '" + *level + "'");
    if (autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("BattleBot");
        bot->AddComponent<BattleBot>();
        engine::Object::DontDestroyOnLoad(bot);
    }
    return "level";
}

int BattleCommands::HeadlessBattle(const app::Options& options, const ModuleHook& addModules) {
    if (!options.dataDir.empty()) {
        engine::DataFolder::Set(options.dataDir);
        // The store reopens in the folder now chosen.
        engine::Preferences::Close();
    }
    SaveData::IlkKayit();
    if (auto level = Value(options, "--level")) {
        int n = 0;
        if (!ParseInt(*level, n)) return Usage("--level needs a level number");
        engine::Preferences::SetInt(PrefKeys::levelcpu, n);
    }
    BattleRun::Settings settings;
    settings.seed = options.seed ? *options.seed : static_cast<uint64_t>(std::time(nullptr));
    settings.addModules = addModules;
    auto outcome = BattleRun::Play(settings);
    engine::Preferences::Save();
    if (!outcome) {
        std::printf("result: undecided\n");
        return 1;
    }
    if (outcome->won)
        std::printf("result: won stars=%d coins=%s seconds=%.1f\n", outcome->stars, FloatText(outcome->coins).c_str(),
                    outcome->seconds);
    else
        std::printf("result: lost coins=%s seconds=%.1f\n", FloatText(outcome->coins).c_str(), outcome->seconds);
    std::fflush(stdout);
    return 0;
}

int BattleCommands::Simulate(const app::Options& options, const ModuleHook& addModules) {
    BattleSimulation::Request request;
    auto levels = Value(options, "--levels");
    if (!levels || !BattleSimulation::ParseRange(*levels, request.firstLevel, request.lastLevel))
        return Usage("--simulate needs --levels A-B");
    if (auto runs = Value(options, "--runs"); runs && (!ParseInt(*runs, request.runs) || request.runs < 1))
        return Usage("--runs needs a count of at least 1");
    if (auto tower = Value(options, "--tower")) {
        auto text = engine::Files::ReadAll(*tower);
        auto model = text ? PlayerModel::Parse(*text) : std::nullopt;
        if (!model || !model->FitsTower()) return Usage("--tower " + *tower + " is not a readable tower");
        request.tower = *model;
    }
    request.seed = options.seed ? *options.seed : 1;
    request.addModules = addModules;
    auto rows = BattleSimulation::Run(request);
    std::fputs(BattleSimulation::Csv(rows).c_str(), stdout);
    std::fflush(stdout);
    if (auto plot = Value(options, "--plot")) {
        if (!engine::Files::WriteAtomic(*plot, BattleSimulation::Svg(rows))) return 1;
    }
    return 0;
}

int BattleCommands::Campaign(const app::Options& options, const ModuleHook& addModules) {
    BattleCampaign::Request request;
    auto levels = Value(options, "--levels");
    if (!levels || !BattleSimulation::ParseRange(*levels, request.firstLevel, request.lastLevel))
        return Usage("--campaign needs --levels A-B");
    request.seed = options.seed ? *options.seed : 1;
    request.addModules = addModules;
    std::puts(BattleCampaign::CsvHeader().c_str());
    request.onRow = [](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    };
    BattleCampaign::Result result = BattleCampaign::Run(request);
    std::puts(BattleCampaign::Summary(result).c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "campaign: %.1f simulated s in %.2f wall s (%.0f simulated s per wall s)\n",
                 result.simulatedSeconds, result.wallSeconds,
                 result.wallSeconds > 0 ? result.simulatedSeconds / result.wallSeconds : 0.0);
    if (auto plot = Value(options, "--plot"))
        if (!engine::Files::WriteAtomic(*plot, BattleCampaign::Svg(result))) return 1;
    return result.finished ? 0 : 1;
}

int BattleCommands::Bench(const app::Options& options, const ModuleHook& addModules) {
    BattleSimulation::BenchFigures figures = BattleSimulation::Bench(options.seed ? *options.seed : 1, addModules);
    if (figures.battles == 0) {
        std::fprintf(stderr, "volkaran: no shipped level with six enemy floors to benchmark\n");
        return 1;
    }
    std::printf("bench battle: level %d (six enemy floors), %d battles, %.1f simulated s in %.2f wall s\n",
                figures.level, figures.battles, figures.simulatedSeconds, figures.wallSeconds);
    std::printf("simulated seconds per second: %.0f in the frame loop (goal >= 2000), %.0f with set-up and saves\n",
                figures.simulatedSeconds / figures.frameLoopSeconds, figures.simulatedSeconds / figures.wallSeconds);
    std::printf("peak resident memory: %.1f MB (goal <= 80)\n", figures.peakResidentKb / 1024.0);
    return 0;
}
