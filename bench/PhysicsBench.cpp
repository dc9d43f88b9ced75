// The battle's physics against its floor: the bodies of a level-120 battle ten seconds in (full tower, the
// bot, seed 1), stepped 600 times through the physics module (bodies synced from their transforms, poses
// written back, trigger enters delivered) and, from the same state, as a copy of the same Box2D world
// stepped by Box2D alone. Both report microseconds per step; the first should stay within 1.1 times the
// second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "app/App.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "battle/BattleBot.h"
#include "battle/BattleRun.h"
#include "engine/EngineModules.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Preferences.h"
#include "meta/PlayerModel.h"
#include "meta/PrefKeys.h"
#include "meta/ScratchSave.h"

namespace {

constexpr int kSteps = 600;
// A step takes about a microsecond and a half: one run of 600 moves by several per cent with the host's
// load, so each case is run five times from a fresh battle and reported as the mean (printed first), the
// median and the spread.
constexpr int kRepetitions = 5;

// A battle played ten seconds in, in a world of its own.
class BattleAtTenSeconds {
  public:
    BattleAtTenSeconds()
        : save_("physics-bench", PlayerModel{6, {9, 9, 9, 9, 9, 9}, {13, 12, 11, 10, 9, 8}}) {
        static const bool registered = (app::RegisterAllComponents(), true);
        (void)registered;
        engine::Log::SetDebugEnabled(false);
        engine::Preferences::SetInt(PrefKeys::levelcpu, 120);
        engine::Random::InitState(1);
        app::Options options;
        options.headless = true;
        world_.SetRenderingEnabled(false);
        app::AddEngineModules(world_, options);
        engine::AddEngineModules(world_, engine::AudioModule::Mode::Null);
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
        if (!engine::SceneManager::LoadSceneNow("level")) return;
        engine::GameObject::Create("BattleBot")->AddComponent<BattleBot>();
        world_.RunFrames(600);
        physics_ = world_.GetModule<engine::PhysicsModule>();
    }
    engine::PhysicsModule* physics() { return physics_ && physics_->box2d() ? physics_ : nullptr; }

  private:
    engine::LogCapture quiet_;  // the battle's own lines are not the bench's output
    ScratchSave save_;
    engine::World world_;
    engine::PhysicsModule* physics_ = nullptr;
};

// The same bodies, shapes and motion in a new Box2D world, with nothing of the game attached.
std::unique_ptr<b2World> Copy(b2World& from) {
    auto copy = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* made = copy->CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef shape;
            shape.shape = fixture->GetShape();
            shape.friction = fixture->GetFriction();
            shape.restitution = fixture->GetRestitution();
            shape.density = fixture->GetDensity();
            shape.isSensor = fixture->IsSensor();
            shape.filter = fixture->GetFilterData();
            made->CreateFixture(&shape);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        if (def.type == b2_dynamicBody) made->SetMassData(&mass);
    }
    return copy;
}

// Each benchmark iteration is one step, timed alone; both cases run the same 600 steps from the same state.
template <typename Step>
void TimeSteps(benchmark::State& state, Step step) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_PhysicsLayer(benchmark::State& state) {
    BattleAtTenSeconds battle;
    engine::PhysicsModule* physics = battle.physics();
    if (!physics) return state.SkipWithError("no battle with bodies (is the content folder there?)");
    const float dt = engine::Time::fixedDeltaTime();
    TimeSteps(state, [&] { physics->FixedStep(dt); });
    state.counters["bodies"] = physics->box2d()->GetBodyCount();
}
BENCHMARK(BM_PhysicsLayer)
    ->Iterations(kSteps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsRawBox2D(benchmark::State& state) {
    BattleAtTenSeconds battle;
    engine::PhysicsModule* physics = battle.physics();
    if (!physics) return state.SkipWithError("no battle with bodies (is the content folder there?)");
    std::unique_ptr<b2World> copy = Copy(*physics->box2d());
    const float dt = engine::Time::fixedDeltaTime();
    TimeSteps(state, [&] {
        copy->Step(dt, engine::PhysicsModule::kVelocityIterations,
                   engine::PhysicsModule::kPositionIterations);
    });
    state.counters["bodies"] = copy->GetBodyCount();
}
BENCHMARK(BM_PhysicsRawBox2D)
    ->Iterations(kSteps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
