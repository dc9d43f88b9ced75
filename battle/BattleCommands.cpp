#include "battle/BattleCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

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

void BattleCommands::Register() {
    engine::CommandModes::Mode mode;
    mode.flags = {{"--level", true}, {"--autoplay", false}, {"--simulate", false}, {"--levels", true},
                  {"--runs", true},  {"--tower", true},     {"--plot", true},      {"--campaign", false}};
    mode.run = &BattleCommands::Run;
    mode.prepareWindowed = &BattleCommands::PrepareWindowed;
    engine::CommandModes::Add("battle", std::move(mode));
}

std::optional<int> BattleCommands::Run(const engine::CommandArgs& args, const ModuleHook& addModules) {
    if (args.bench == "battle") return Bench(args, addModules);
    if (args.Has("--simulate")) return Simulate(args, addModules);
    if (args.Has("--campaign")) return Campaign(args, addModules);
    if (args.headless && args.Has("--autoplay") && !args.scripted) return HeadlessBattle(args, addModules);
    return std::nullopt;
}

std::string BattleCommands::PrepareWindowed(const engine::CommandArgs& args) {
    auto level = args.Value("--level");
    bool autoplay = args.Has("--autoplay");
    if (!level && !autoplay) return {};
    SaveData::IlkKayit();
    int n = 0;
    if (level && ParseInt(*level, n))
        engine::Preferences::SetInt(PrefKeys::levelcpu, n);
    else if (level)
        engine::Log::Error("--level needs a level number, not '" + *level + "'");
    if (autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("BattleBot");
        bot->AddComponent<BattleBot>();
        engine::Object::DontDestroyOnLoad(bot);
    }
    return "level";
}

int BattleCommands::HeadlessBattle(const engine::CommandArgs& args, const ModuleHook& addModules) {
    if (!args.dataDir.empty()) {
        engine::DataFolder::Set(args.dataDir);
        // The store reopens in the folder now chosen.
        engine::Preferences::Close();
    }
    std::string lockError;
    if (!engine::DataFolder::Lock(lockError)) {
        std::fprintf(stderr, "volkaran: %s\n", lockError.c_str());
        return 1;
    }
    SaveData::IlkKayit();
    if (auto level = args.Value("--level")) {
        int n = 0;
        if (!ParseInt(*level, n)) return Usage("--level needs a level number");
        engine::Preferences::SetInt(PrefKeys::levelcpu, n);
    }
    BattleRun::Settings settings;
    settings.seed = args.seed ? *args.seed : static_cast<uint64_t>(std::time(nullptr));
    settings.addModules = addModules;
    auto outcome = BattleRun::Play(settings);
    engine::Preferences::Save();
    if (!outcome) {
        std::printf("result: undecided\n");
        return 1;
    }
    if (outcome->won)
        std::printf("result: won stars=%d coins=%s seconds=%.1f\n", outcome->stars,
                    FloatText(outcome->coins).c_str(), outcome->seconds);
    else
        std::printf("result: lost coins=%s seconds=%.1f\n", FloatText(outcome->coins).c_str(),
                    outcome->seconds);
    std::fflush(stdout);
    return 0;
}

int BattleCommands::Simulate(const engine::CommandArgs& args, const ModuleHook& addModules) {
    BattleSimulation::Request request;
    auto levels = args.Value("--levels");
    if (!levels || !BattleSimulation::ParseRange(*levels, request.firstLevel, request.lastLevel))
        return Usage("--simulate needs --levels A-B");
    if (auto runs = args.Value("--runs"); runs && (!ParseInt(*runs, request.runs) || request.runs < 1))
        return Usage("--runs needs a count of at least 1");
    if (auto tower = args.Value("--tower")) {
        auto text = engine::Files::ReadAll(*tower);
        auto model = text ? PlayerModel::Parse(*text) : std::nullopt;
        if (!model || !model->FitsTower()) return Usage("--tower " + *tower + " is not a readable tower");
        request.tower = *model;
    }
    request.seed = args.seed ? *args.seed : 1;
    request.addModules = addModules;
    auto rows = BattleSimulation::Run(request);
    std::fputs(BattleSimulation::Csv(rows).c_str(), stdout);
    std::fflush(stdout);
    if (auto plot = args.Value("--plot")) {
        if (!engine::Files::WriteAtomic(*plot, BattleSimulation::Svg(rows))) return 1;
    }
    return 0;
}

int BattleCommands::Campaign(const engine::CommandArgs& args, const ModuleHook& addModules) {
    BattleCampaign::Request request;
    auto levels = args.Value("--levels");
    if (!levels || !BattleSimulation::ParseRange(*levels, request.firstLevel, request.lastLevel))
        return Usage("--campaign needs --levels A-B");
    request.seed = args.seed ? *args.seed : 1;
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
    if (auto plot = args.Value("--plot"))
        if (!engine::Files::WriteAtomic(*plot, BattleCampaign::Svg(result))) return 1;
    return result.finished ? 0 : 1;
}

int BattleCommands::Bench(const engine::CommandArgs& args, const ModuleHook& addModules) {
    BattleSimulation::BenchFigures figures = BattleSimulation::Bench(args.seed ? *args.seed : 1, addModules);
    if (figures.battles == 0) {
        std::fprintf(stderr, "volkaran: no shipped level with six enemy floors to benchmark\n");
        return 1;
    }
    std::printf("bench battle: level %d (six enemy floors), %d battles, %.1f simulated s in %.2f wall s\n",
                figures.level, figures.battles, figures.simulatedSeconds, figures.wallSeconds);
    std::printf(
        "simulated seconds per second: %.0f in the frame loop, %.0f with set-up and saves (goal >= 3000)\n",
        figures.simulatedSeconds / figures.frameLoopSeconds, figures.simulatedSeconds / figures.wallSeconds);
    std::printf("peak resident memory: %.1f MB (goal <= 80)\n", figures.peakResidentKb / 1024.0);
    return 0;
}
