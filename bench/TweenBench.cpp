// Cost of the tween half of a battle frame: 500 objects, each moved by its own endless tween (moves,
// scales, turns, lobbed Bézier paths turned along the curve, and floor-style shake sequences), stepped
// by one headless frame of 1/60 s. Goal for the whole frame with physics: at most 1 ms on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr int kObjects = 500;

// One tween of the kind picked by `index`, looping forever so every frame has 500 running tweens.
void StartTween(Transform* t, int index) {
    const float x = Random::Range(-8.0f, 8.0f), y = Random::Range(-4.0f, 4.0f);
    t->SetPosition({x, y, 0});
    switch (index % 5) {
        case 0:
            Tweens::Move(t, {x + 2, y - 1, 0}, 0.7f)->SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tweens::ScaleUniform(t, 1.5f, 0.5f)->SetEase(Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            Tweens::Rotate(t, 90, 0.4f)->SetRelative()->SetLoops(-1, LoopType::Incremental);
            break;
        case 3:
            Tweens::Path(t, {{x + 4, y, 0}, {x + 0.5f, y + 3, 0}, {x + 4, y + 3, 0}}, 0.9f,
                         PathType::CubicBezier)
                ->SetLookAt(PathLookAxis::Right)
                ->SetEase(Ease::Linear)
                ->SetLoops(-1, LoopType::Restart);
            break;
        case 4: {
            auto shake =
                Tweens::Sequence()
                    ->Append(Tweens::Move(t, {x + 0.07f, y, 0}, 0.08f))
                    ->Append(Tweens::Path(t, {{x - 0.1f, y, 0}, {x - 0.1f, y + 0.1f, 0}, {x, y + 0.1f, 0}},
                                          0.08f, PathType::CubicBezier))
                    ->Append(Tweens::Move(t, {x, y, 0}, 0.05f))
                    ->AppendInterval(0.1f);
            shake->SetLoops(-1);
            break;
        }
    }
}

struct Scene {
    Scene() {
        world.SetRenderingEnabled(false);
        Random::InitState(1);
        for (int i = 0; i < kObjects; ++i) StartTween(GameObject::Create("mover")->transform(), i);
        world.RunFrames(2);  // every tween has started
    }
    World world;
};

void BM_TweenFrame500(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.world.RunFrame(1.0 / 60);
    state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(BM_TweenFrame500)->Unit(benchmark::kMicrosecond);

// The tween step alone (step 7 of the frame): the engine clock keeps the last frame's 1/60 s, so each
// call advances every tween by one frame.
void BM_TweenStep500(benchmark::State& state) {
    Scene scene;
    TweenModule& module = TweenModule::Current();
    for (auto _ : state) module.UpdateTweens();
}
BENCHMARK(BM_TweenStep500)->Unit(benchmark::kMicrosecond);

}  // namespace
