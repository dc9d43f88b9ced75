// The shop scene from the load to its first frame, headless, on a returning player's save (a full
// tower on the anchors): the scene file read and built, ShopMenager's opening, one frame.
// Goal: at most 50 ms. The campaign's own figures come from `volkaran --headless --campaign`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"
#include "meta/ShopMenager.h"

namespace {

void OpenShop(benchmark::State& state, bool warmCache) {
    static const bool registered = (app::RegisterAllComponents(), true);
    (void)registered;
    engine::Log::SetDebugEnabled(false);
    app::Options options;
    options.headless = true;
    ScratchSave save("shop-bench", PlayerModel{6, {9, 8, 7, 6, 5, 4}, {13, 12, 11, 10, 9, 8}});
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    for (auto _ : state) {
        if (!warmCache) engine::Resources::ClearCache();
        engine::World world;
        world.SetRenderingEnabled(false);
        app::AddEngineModules(world, options);
        auto started = std::chrono::steady_clock::now();
        engine::SceneManager::LoadSceneNow("shop");
        world.RunFrame(1.0 / 60.0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (!ShopMenager::Find()) state.SkipWithError("the scene \"shop\" has no ShopMenager");
    }
}

// Every resource read again, as on the first visit of a process.
void BM_ShopSceneFirstVisit(benchmark::State& state) {
    OpenShop(state, false);
}
// Resources already loaded, as on a later visit.
void BM_ShopSceneLaterVisit(benchmark::State& state) {
    OpenShop(state, true);
}

BENCHMARK(BM_ShopSceneFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopSceneLaterVisit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
