// The publisher framework's hot paths. Goals: 1,000 tween actions running on UI objects cost at most
// 0.5 ms per frame; one event emitted to 1,000 callbacks at most 20 us; opening and closing a dialog at
// most 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/tween/TweenModule.h"
#include "framework/events/SEventDispatch.h"
#include "framework/scenes/SDialogX.h"
#include "framework/tween/tw.h"

namespace {

using namespace engine;
using namespace engine::fui;
using engine::tween::Ease;

constexpr int kPanels = 1000;

// One endless action of the kind picked by `index`.
TWActionPtr ActionFor(int index) {
    // With 1,000 panels each of the five kinds runs 200 times. The endless loops keep the load
    // from shrinking while the benchmark runs.
    switch (index % 5) {
        case 0:
            return tw::MoveBy(0.7f, 40, 20, Ease::InOutSine)->SetLoop(-1);
        case 1:
            return tw::ScaleTo(0.5f, 1.3f, Ease::OutQuad)->SetLoop(-1);
        case 2:
            return tw::RotateBy(0.4f, 90)->SetLoop(-1);
        case 3:
            return tw::AlphaTo(0.6f, 0.2f)->SetLoop(-1);
        default:
            return tw::Shake(0.5f, 6)->SetLoop(-1);
    }
}

// A UI scene with one running action per panel, driven by the tween module or, when `manual` is
// set, by the framework clock. The world is declared before the layer, so it is destroyed after
// it.
struct UiScene {
    explicit UiScene(bool frameworkClock) : manual(frameworkClock) {
        world.SetRenderingEnabled(false);
        world.AddModule<tween::TweenModule>();
        world.AddModule<FuiModule>();
        // A fixed seed, so whatever draws from Random gets the same sequence in each run.
        Random::InitState(1);
        layer = std::make_shared<GComponent>();
        GRoot::inst()->AddChild(layer);
        for (int i = 0; i < kPanels; ++i) {
            auto panel = std::make_shared<GGraph>();
            panel->DrawRect(20, 20, 0, Color::clear(), Color::white());
            // Rows of 40 panels: index 41 lands in column 1 of row 1, at x 45 and y 40.
            panel->SetXY(static_cast<float>(i % 40) * 45, static_cast<float>(i / 40) * 40);
            layer->AddChild(panel);
            panels.push_back(panel.get());
            if (manual)
                tw::RunTweenX(panel.get(), ActionFor(i));
            else
                tw::RunTween(panel.get(), ActionFor(i));
        }
        // Two frames run before timing starts, so first-frame work stays out of the measurement.
        Step();
        Step();
    }
    ~UiScene() {
        // The actions were started on raw panel pointers, so they are cleared while the panels
        // still exist, before the root is reset.
        tw::ClearAllTween();
        GRoot::Reset();
    }
    void Step() {
        world.RunFrame(1.0 / 60);
        // Actions started with RunTweenX need this extra call; it belongs to the measured cost of
        // a framework-clock step.
        if (manual) tw::UpdateTweenX(1.0f / 60);
    }
    bool manual;
    World world;
    std::shared_ptr<GComponent> layer;
    // Non-owning pointers; the panels live as children of `layer`.
    std::vector<GObject*> panels;
};

void BM_Framework_TwActions1000(benchmark::State& state) {
    UiScene scene(false);
    for (auto _ : state) scene.Step();
    state.counters["tweens"] = static_cast<double>(tween::TweenModule::Current().ActiveCount());
}
BENCHMARK(BM_Framework_TwActions1000)->Unit(benchmark::kMicrosecond);

// The same on the framework clock (RunTweenX, advanced by UpdateTweenX).
void BM_Framework_TwActionsX1000(benchmark::State& state) {
    UiScene scene(true);
    for (auto _ : state) scene.Step();
    state.counters["tweens"] = tw::CountX();
}
BENCHMARK(BM_Framework_TwActionsX1000)->Unit(benchmark::kMicrosecond);

enum class BenchEvent { Tick = 0 };

void BM_Framework_SLockListEmit1000(benchmark::State& state) {
    SEventDispatch<BenchEvent> dispatch;
    // The elements' addresses serve as 1,000 distinct owner keys and their values are not used.
    // Resizing the vector after the Add calls could move them and leave the keys dangling.
    std::vector<int> owners(1000);
    long calls = 0;
    for (int& owner : owners) dispatch.Add(&owner, BenchEvent::Tick, [&calls] { ++calls; });
    for (auto _ : state) dispatch.EmitEvent(BenchEvent::Tick);
    // Makes the count observable, so the compiler can't discard the callbacks' increments as
    // unused.
    benchmark::DoNotOptimize(calls);
    state.counters["callbacks"] = 1000;
}
BENCHMARK(BM_Framework_SLockListEmit1000)->Unit(benchmark::kMicrosecond);

// A dialog as the publisher layer writes them, without animations so one iteration is a whole open and
// close.
class BenchDialog : public SDialogX<BenchDialog> {
  protected:
    // The content is set first; the calls after it address its parts by name.
    void OnInit() override {
        SetContentWith("FrameworkDemo", "InfoDialog", FixMode::Center);
        AddButtonClick("rewardBtn", [] {});
        AddButtonClick("sceneBtn", [] {});
        names().SetText("sceneInfo", "bench");
    }
    bool useContentAnimation() const override { return false; }
};

void BM_Framework_DialogOpenClose(benchmark::State& state) {
    World world;
    world.SetRenderingEnabled(false);
    world.AddModule<tween::TweenModule>();
    world.AddModule<FuiModule>();
    // One frame passes before timing, so the modules have run once when the first dialog opens.
    world.RunFrame(1.0 / 60);
    for (auto _ : state) {
        BenchDialog* dialog = BenchDialog::OpenDialog();
        dialog->Close();
        // Releasing inside the loop counts the disposal as part of each close and keeps closed
        // dialogs from piling up over the iterations. `dialog` must not be used after this.
        SDialogManager::Instance().ReleaseDisposed();
    }
    GRoot::Reset();
    SDialogManager::Instance().ReleaseDisposed();
}
BENCHMARK(BM_Framework_DialogOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
