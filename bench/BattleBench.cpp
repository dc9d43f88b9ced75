// The battle's frame loop as `volkaran --bench battle` plays it: level 120 (six enemy floors) with a full
// tower and the bot. Every run plays the same battles (seeds 1 to 8), so two builds compare battle for
// battle; the app's own bench plays as many battles as fit in two seconds, whose mix varies.
// Reports simulated seconds per wall-clock second of the frame loops alone (against the goal of
// BattleCommands::kSimulatedPerSecondGoal, printed beside it), and as
// the label a digest of the battles' outcomes (won, stars, coins, seconds to the frame): a change of the
// engine that keeps the game's behaviour keeps the digest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "battle/BattleCommands.h"
#include "battle/BattleRun.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/PlayerModel.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"

namespace {

constexpr int kLevel = 120;
constexpr int kBattles = 8;

// FNV-1a over the outcome's values.
void AddToDigest(uint64_t& digest, const BattleOutcome& outcome) {
    unsigned char bytes[sizeof(float) * 2 + 2];
    std::memcpy(bytes, &outcome.seconds, sizeof(float));
    std::memcpy(bytes + sizeof(float), &outcome.coins, sizeof(float));
    bytes[sizeof(float) * 2] = static_cast<unsigned char>(outcome.won);
    bytes[sizeof(float) * 2 + 1] = static_cast<unsigned char>(outcome.stars);
    for (unsigned char b : bytes) digest = (digest ^ b) * 1099511628211ull;
}

void BM_BattleSimulation(benchmark::State& state) {
    static const bool registered = (app::RegisterAllComponents(), true);
    (void)registered;
    engine::Log::SetDebugEnabled(false);
    app::Options options;
    options.headless = true;
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    if (!engine::SceneManager::HasScene("level")) {
        // Without it no battle runs and no frame-loop time ever adds up to the minimum time.
        state.SkipWithError("no scene \"level\" under the content folder");
        return;
    }
    engine::LogCapture quiet;  // the battles' own lines (sound off, score list) are not the bench's output
    double simulated = 0, loops = 0;
    long undecided = 0;
    uint64_t digest = 0;
    for (auto _ : state) {
        digest = 14695981039346656037ull;  // the same battles each iteration: keep the last digest
        double iterationLoops = 0;
        for (int battle = 0; battle < kBattles; ++battle) {
            ScratchSave save("battle-bench", PlayerModel{6, {9, 9, 9, 9, 9, 9}, {13, 12, 11, 10, 9, 8}});
            engine::Preferences::SetInt(PrefKeys::levelcpu, kLevel);
            BattleRun::Settings settings;
            settings.seed = static_cast<uint64_t>(battle) + 1;
            settings.addModules = [&](engine::World& w) { app::AddEngineModules(w, options); };
            double loop = 0;
            auto outcome = BattleRun::Play(settings, &loop);
            quiet.Clear();
            if (!outcome)
                ++undecided;
            else
                AddToDigest(digest, *outcome);
            simulated += outcome ? outcome->seconds : settings.limitSeconds;
            iterationLoops += loop;
        }
        loops += iterationLoops;
        state.SetIterationTime(iterationLoops);
    }
    state.counters["sim_s_per_s"] = loops > 0 ? simulated / loops : 0;
    state.counters["goal"] = BattleCommands::kSimulatedPerSecondGoal;
    state.counters["undecided"] = static_cast<double>(undecided);
    char label[40];
    std::snprintf(label, sizeof label, "outcomes %016llx", static_cast<unsigned long long>(digest));
    state.SetLabel(label);
}
BENCHMARK(BM_BattleSimulation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
