// Costs of the game's saves: one progress save on disk ("Player.json" and "LevelScore.json" written
// together, three preferences, the checkpoint that makes them durable; goal: at most 1 ms), and the fresh
// scratch save a simulated battle starts from (a new preference store and the first run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/LevelScore.h"
#include "meta/PlayerModel.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"

namespace {

// A returning player's save: a full tower and stars on a hundred levels.
LevelScore HundredLevels() {
    LevelScore score;
    for (int level = 1; level <= 100; ++level) score.LevelScores.push_back({level, 1 + level % 3, 100});
    return score;
}

// A data folder on disk (where /tmp is a disk), as a player's is: a scratch save would sit in memory.
class DiskSave {
  public:
    DiskSave() {
        char pattern[] = "/tmp/volkaran-save-bench-XXXXXX";
        path_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
        previous_ = engine::DataFolder::Path();
        engine::DataFolder::Set(path_);
        engine::Preferences::Open(path_ + "/prefs.sqlite");
        SaveData::IlkKayit();
    }
    ~DiskSave() {
        engine::Preferences::Close();
        engine::DataFolder::Set(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    bool ok() const { return !path_.empty(); }

  private:
    std::string path_;
    std::string previous_;
};

void BM_ProgressSave(benchmark::State& state) {
    engine::Log::SetDebugEnabled(false);
    DiskSave save;
    if (!save.ok()) state.SkipWithError("no folder for the save");
    const PlayerModel tower{6, {9, 8, 7, 6, 5, 4}, {13, 12, 11, 10, 9, 8}};
    const LevelScore score = HundredLevels();
    float coins = 2500;
    for (auto _ : state) {
        coins += 10;
        engine::Preferences::SetFloat(PrefKeys::para, coins);
        engine::Preferences::SetInt(PrefKeys::levelcpu, 101);
        engine::Preferences::SetInt(PrefKeys::zorluk, 0);
        if (!SaveData::WriteTogether({tower, score, false})) state.SkipWithError("the progress save failed");
        engine::Preferences::Save();
    }
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMillisecond);

void BM_ScratchSaveSetUp(benchmark::State& state) {
    engine::Log::SetDebugEnabled(false);
    engine::LogCapture quiet;
    const PlayerModel tower{6, {9, 9, 9, 9, 9, 9}, {13, 12, 11, 10, 9, 8}};
    for (auto _ : state) {
        ScratchSave save("save-bench", tower);
        if (!save.ok()) state.SkipWithError("no scratch folder");
        quiet.Clear();
    }
}
BENCHMARK(BM_ScratchSaveSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
