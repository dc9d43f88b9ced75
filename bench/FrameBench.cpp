// One headless frame of a busy battle: objects moved by code every frame that carry kinematic trigger
// bodies, dynamic trigger bodies flying through static floors, and the trigger enters they raise.
// Goal: at most 1 ms per frame on one core for 500 moving objects (plus 500 tweens once the tween
// engine adds them to the same scene).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"

namespace {
using namespace engine;

// Swings its object back and forth along x from code, as a shaking floor or a scrolling list does.
class Swing : public Component {
  public:
    Vector3 home;
    float phase = 0;
    void Update() override {
        transform()->SetPosition(home + Vector3(std::sin(Time::time() * 3.0f + phase), 0, 0));
    }
};

// Turns its body around at the edges of the field, so shots keep crossing floors and movers.
class Bounce : public Component {
  public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        float y = transform()->position().y;
        if ((y > 30 && rb->velocity().y > 0) || (y < -2 && rb->velocity().y < 0))
            rb->SetVelocity(-rb->velocity());
    }
};

// Counts the trigger enters its object gets, so the enters are delivered to a real handler.
class HitCounter : public Component {
  public:
    static inline long hits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

// The scene of the benchmark. Each Add* call adds one kind of load; further kinds (tweens) belong here.
struct FrameBenchScene {
    World world;

    FrameBenchScene() {
        world.SetRenderingEnabled(false);
        world.AddModule<PhysicsModule>();
        world.AddModule<tween::TweenModule>();
    }

    // Objects each turning and pulsing on an endless yoyo tween, as markers and popups do.
    void AddTweens(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("tweened");
            go->transform()->SetPosition({static_cast<float>(i % 25), -5.0f - static_cast<float>(i / 25), 0});
            if (i % 2)
                tween::Tweens::Rotate(go->transform(), 180, 1.0f + 0.01f * i)
                    ->SetLoops(-1, tween::LoopType::Yoyo);
            else
                tween::Tweens::ScaleUniform(go->transform(), 1.5f, 0.5f + 0.01f * i)
                    ->SetLoops(-1, tween::LoopType::Yoyo);
        }
    }

    // Objects on a grid moved by code every frame, each with a kinematic trigger body.
    void AddMovingTriggers(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("mover");
            auto* swing = go->AddComponent<Swing>();
            swing->home = Vector3(static_cast<float>(i % 25) * 2.0f, static_cast<float>(i / 25) * 1.5f, 0);
            swing->phase = static_cast<float>(i) * 0.37f;
            go->transform()->SetPosition(swing->home);
            go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize({0.6f, 0.6f});
            box->SetIsTrigger(true);
            go->AddComponent<HitCounter>();
        }
    }

    // Static floors and dynamic trigger bodies that fly up and down through them.
    void AddDynamicBodies(int count, int floors) {
        for (int i = 0; i < floors; ++i) {
            GameObject* floor = GameObject::Create("floor");
            floor->transform()->SetPosition({static_cast<float>(i) * 4.0f, 10.0f, 0});
            floor->AddComponent<BoxCollider2D>()->SetSize({3, 1});
            floor->AddComponent<HitCounter>();
        }
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("shot");
            go->transform()->SetPosition(
                {static_cast<float>(i % 50) * 1.0f, static_cast<float>(i / 50) * 3.0f, 0});
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetGravityScale(0);
            rb->SetVelocity({0, i % 2 ? 6.0f : -6.0f});
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->SetRadius(0.2f);
            circle->SetIsTrigger(true);
            go->AddComponent<Bounce>();
            go->AddComponent<HitCounter>();
        }
    }
};

void BM_HeadlessFramePhysics(benchmark::State& state) {
    FrameBenchScene scene;
    scene.AddMovingTriggers(static_cast<int>(state.range(0)));
    scene.AddDynamicBodies(100, 12);
    scene.world.RunFrames(10);  // bodies made, first contacts settled
    HitCounter::hits = 0;
    long frames = 0;
    for (auto _ : state) {
        scene.world.RunFrame(1.0 / 60);
        ++frames;
    }
    state.counters["enters/frame"] = static_cast<double>(HitCounter::hits) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessFramePhysics)->Arg(500)->Unit(benchmark::kMicrosecond);

// The whole goal: 500 moving trigger bodies and 500 running tweens in one frame.
void BM_HeadlessFrameBusy(benchmark::State& state) {
    FrameBenchScene scene;
    scene.AddMovingTriggers(500);
    scene.AddDynamicBodies(100, 12);
    scene.AddTweens(500);
    scene.world.RunFrames(10);
    for (auto _ : state) scene.world.RunFrame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
