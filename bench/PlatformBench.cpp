// Costs of the platform services the game touches on every purchase and save: one preference write
// (goal: at most 100 µs) and one atomic 4 KB file write with its syncs (goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace {

// A scratch folder in the system's temporary folder (on disk, not in memory, where /tmp is a disk).
class ScratchFolder {
  public:
    ScratchFolder() {
        char pattern[] = "/tmp/volkaran-bench-XXXXXX";
        path_ = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void BM_PreferenceSetInt(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences::Open(folder.File("prefs.sqlite"));
    int value = 0;
    for (auto _ : state) engine::Preferences::SetInt("para", ++value);
    engine::Preferences::Close();
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSetString(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences::Open(folder.File("prefs.sqlite"));
    std::string value = "2024-05-01 12:00:00";
    int n = 0;
    for (auto _ : state) engine::Preferences::SetString("games", value + std::to_string(++n));
    engine::Preferences::Close();
}
BENCHMARK(BM_PreferenceSetString)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGetInt(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences::Open(folder.File("prefs.sqlite"));
    engine::Preferences::SetInt("para", 2500);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Preferences::GetInt("para"));
    engine::Preferences::Close();
}
BENCHMARK(BM_PreferenceGetInt)->Unit(benchmark::kMicrosecond);

void BM_AtomicWrite4KB(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.File("Player.json");
    const std::string data(4096, 'x');
    for (auto _ : state) {
        if (!engine::Files::WriteAtomic(path, data)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_AtomicWrite4KB)->Unit(benchmark::kMillisecond);

}  // namespace
