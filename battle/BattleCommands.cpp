/*
 * Turns the battle's command-line flags into headless runs, or into a prepared windowed start.
 * Register hands the flags and two entry points to the app's command modes. Run picks at most one
 * mode, and that mode checks its values, fills a request or settings object, passes it to
 * BattleRun, BattleSimulation or BattleCampaign and prints what comes back. Results go to stdout,
 * complaints and campaign timings to stderr. The exit status is 0 for a completed run, 1 for a
 * failed or undecided one and 2 for a bad command line.
 */
#include "battle/BattleCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "battle/BattleBot.h"
#include "battle/BattleCampaign.h"
#include "battle/BattleRun.h"
#include "battle/BattleSimulation.h"
#include "engine/audio/AudioModule.h"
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

// Takes the whole text or nothing: "12a" stops strtol at the 'a' and is refused, and `out` stays
// untouched. The empty text needs its own test because its end is also '\0'. The bounds keep the
// cast to int exact and also reject the limit value strtol gives on overflow.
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

// A level number of the shipped list; nothing for anything else.
std::optional<int> ShippedLevel(const std::string& text) {
    int n = 0;
    // Level numbers are 1-based, so with 50 shipped levels 1 and 50 pass while 0 and 51 do not.
    const int count = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    if (!ParseInt(text, n) || n < 1 || n > count) return std::nullopt;
    return n;
}

std::string LevelRangeText() {
    return "--level needs a level number from 1 to " +
           std::to_string(LevelDataList::LoadShipped().Levels.size());
}

// "best,casual" → the two policies; nothing when a name is not a policy.
std::optional<std::vector<CampaignShopper::Policy>> ParsePolicies(const std::string& text) {
    std::vector<CampaignShopper::Policy> policies;
    size_t start = 0;
    // With "best,casual" (size 11) the first piece ends at 4 and `start` becomes 5; the next find
    // gives npos, which min cuts to 11, and `start` = 12 ends the loop. The `<=` makes a trailing
    // comma or an empty text yield an empty piece for ParsePolicy. A repeated name is kept and
    // played twice.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        auto policy = CampaignShopper::ParsePolicy(text.substr(start, comma - start));
        if (!policy) return std::nullopt;
        policies.push_back(*policy);
        start = comma + 1;
    }
    return policies;
}

}  // namespace

void BattleCommands::Register() {
    engine::CommandModes::Mode mode;
    // True marks the flags whose text is read through Value, false the bare switches asked for
    // with Has.
    mode.flags = {{"--level", true},  {"--autoplay", false}, {"--simulate", false},
                  {"--levels", true}, {"--runs", true},      {"--tower", true},
                  {"--plot", true},   {"--campaign", false}, {"--policy", true}};
    mode.run = &BattleCommands::Run;
    mode.prepareWindowed = &BattleCommands::PrepareWindowed;
    engine::CommandModes::Add("battle", std::move(mode));
}

std::optional<int> BattleCommands::Run(const engine::CommandArgs& args, const ModuleHook& addModules) {
    // Benchmarks and simulations play to nobody: no sound device is opened for them.
    std::optional<engine::AudioModule::Silence> silence;
    if (args.bench == "battle" || args.Has("--simulate") || args.Has("--campaign")) silence.emplace();
    // The order is the precedence: with several modes on one command line the first match wins.
    // `silence` lives until the chosen mode has returned.
    if (args.bench == "battle") return Bench(args, addModules);
    if (args.Has("--simulate")) return Simulate(args, addModules);
    if (args.Has("--campaign")) return Campaign(args, addModules);
    // A scripted or windowed --autoplay falls through to nothing here, so the app goes on with its
    // own run.
    if (args.headless && args.Has("--autoplay") && !args.scripted) return HeadlessBattle(args, addModules);
    return std::nullopt;
}

std::string BattleCommands::PrepareWindowed(const engine::CommandArgs& args) {
    auto level = args.Value("--level");
    bool autoplay = args.Has("--autoplay");
    if (!level && !autoplay) return {};
    // The initialisation runs before the level is stored, so nothing it writes can replace the
    // chosen number.
    SaveData::IlkKayit();
    // A bad level is only logged here and the run goes on, whereas HeadlessBattle ends with status
    // 2.
    if (auto n = level ? ShippedLevel(*level) : std::nullopt)
        engine::Preferences::SetInt(PrefKeys::levelcpu, *n);
    else if (level)
        engine::Log::Error(LevelRangeText() + ", not '" + *level + "'; the stored level is played");
    if (autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("BattleBot");
        bot->AddComponent<BattleBot>();
        // The bot is created before the scene "level" opens, so it must be kept across that load.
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
    // The folder is chosen first, then locked, and only then does the first save data go into it.
    if (!engine::DataFolder::Lock(lockError)) {
        std::fprintf(stderr, "volkaran: %s\n", lockError.c_str());
        return 1;
    }
    SaveData::IlkKayit();
    if (auto level = args.Value("--level")) {
        auto n = ShippedLevel(*level);
        if (!n) return Usage(LevelRangeText() + ", not '" + *level + "'");
        engine::Preferences::SetInt(PrefKeys::levelcpu, *n);
    }
    BattleRun::Settings settings;
    // Without --seed the clock gives each second its own battle; Simulate and Campaign default to
    // 1 and so repeat themselves.
    settings.seed = args.seed ? *args.seed : static_cast<uint64_t>(std::time(nullptr));
    settings.addModules = addModules;
    auto outcome = BattleRun::Play(settings);
    // Saved before the outcome is looked at, so an undecided battle keeps its preferences too.
    engine::Preferences::Save();
    if (!outcome) {
        std::printf("result: undecided\n");
        return 1;
    }
    // A loss also ends with status 0: the status tells whether the battle was decided, not who
    // won.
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
    // The count is parsed straight into the request, which keeps its default of 1 when the flag is
    // absent.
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
    // The CSV goes out before the chart is written, so a chart that cannot be written costs only
    // the status.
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
    std::vector<CampaignShopper::Policy> policies{CampaignShopper::Policy::Best};
    if (auto names = args.Value("--policy")) {
        auto parsed = ParsePolicies(*names);
        if (!parsed)
            return Usage("--policy needs one or more of " + CampaignShopper::PolicyNames() +
                         " separated by commas, not '" + *names + "'");
        policies = *parsed;
    }
    request.seed = args.seed ? *args.seed : 1;
    request.addModules = addModules;
    std::puts(BattleCampaign::CsvHeader().c_str());
    // Each row is flushed at once, so a reader behind a pipe can follow a long career level by
    // level.
    request.onRow = [](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    };
    std::vector<BattleCampaign::Result> results;
    bool finished = true;
    // One request serves every policy with the same seed and levels; only `policy` changes. An
    // unfinished career does not stop the next one, but it turns the final status into 1.
    for (CampaignShopper::Policy policy : policies) {
        request.policy = policy;
        results.push_back(BattleCampaign::Run(request));
        // The reference holds only until the next push_back, which may move the results.
        const BattleCampaign::Result& result = results.back();
        finished = finished && result.finished;
        std::fprintf(stderr, "campaign %s: %.1f simulated s in %.2f wall s (%.0f simulated s per wall s)\n",
                     CampaignShopper::PolicyName(policy).c_str(), result.simulatedSeconds, result.wallSeconds,
                     result.wallSeconds > 0 ? result.simulatedSeconds / result.wallSeconds : 0.0);
    }
    for (const BattleCampaign::Result& result : results) std::puts(BattleCampaign::Summary(result).c_str());
    std::fflush(stdout);
    if (auto plot = args.Value("--plot"))
        if (!engine::Files::WriteAtomic(*plot, BattleCampaign::Svg(results))) return 1;
    return finished ? 0 : 1;
}

int BattleCommands::Bench(const engine::CommandArgs& args, const ModuleHook& addModules) {
    BattleSimulation::BenchFigures figures = BattleSimulation::Bench(args.seed ? *args.seed : 1, addModules);
    if (figures.battles == 0) {
        std::fprintf(stderr, "volkaran: no shipped level with six enemy floors to benchmark\n");
        return 1;
    }
    std::printf("bench battle: level %d (six enemy floors), %d battles, %.1f simulated s in %.2f wall s\n",
                figures.level, figures.battles, figures.simulatedSeconds, figures.wallSeconds);
    // For example, 8000 simulated seconds with 1.6 s in the frame loop and 2.0 s in all print 5000
    // and 4000. The goals are only printed; missing them leaves the status at 0.
    std::printf(
        "simulated seconds per second: %.0f in the frame loop, %.0f with set-up and saves (goal >= %.0f)\n",
        figures.simulatedSeconds / figures.frameLoopSeconds, figures.simulatedSeconds / figures.wallSeconds,
        kSimulatedPerSecondGoal);
    std::printf("peak resident memory: %.1f MB (goal <= 80)\n", figures.peakResidentKb / 1024.0);
    return 0;
}
