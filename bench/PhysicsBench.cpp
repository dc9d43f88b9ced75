// The battle's physics against its floor: the bodies of a level-120 battle ten seconds in (full tower, the
// bot, seed 1), stepped 600 times through the physics module (bodies synced from their transforms, poses
// written back, trigger enters delivered) and, from the same state, as a copy of the same Box2D world
// stepped by Box2D alone, the two in turn. Both report microseconds per step; the first should stay within
// 1.1 times the second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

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

// The two worlds from the same state, stepped in turn (which goes first alternates), each step timed
// alone: both figures come from the same moments of the host, so its load moves them together.
struct StepTimes {
    std::vector<double> layer, raw;
    int bodies = 0;
};

std::optional<StepTimes> StepBothWorlds() {
    using Clock = std::chrono::steady_clock;
    BattleAtTenSeconds battle;
    engine::PhysicsModule* physics = battle.physics();
    if (!physics) return std::nullopt;
    std::unique_ptr<b2World> copy = Copy(*physics->box2d());
    const float dt = engine::Time::fixedDeltaTime();
    auto timed = [](auto step) {
        const auto start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto layerStep = [&] { physics->FixedStep(dt); };
    auto rawStep = [&] {
        copy->Step(dt, engine::PhysicsModule::kVelocityIterations,
                   engine::PhysicsModule::kPositionIterations);
    };
    StepTimes times;
    for (int i = 0; i < kSteps; ++i) {
        if (i % 2 == 0) {
            times.layer.push_back(timed(layerStep));
            times.raw.push_back(timed(rawStep));
        } else {
            times.raw.push_back(timed(rawStep));
            times.layer.push_back(timed(layerStep));
        }
    }
    times.bodies = physics->box2d()->GetBodyCount();
    return times;
}

// Each run of BM_PhysicsLayer steps both worlds and leaves the raw steps' times for the run of
// BM_PhysicsRawBox2D with the same number, which steps both itself when it is run alone.
std::deque<StepTimes>& RawTimesToReport() {
    static std::deque<StepTimes> pending;
    return pending;
}

void Report(benchmark::State& state, const std::vector<double>& seconds, int bodies) {
    size_t step = 0;
    for (auto _ : state) state.SetIterationTime(seconds[step++ % seconds.size()]);
    state.counters["bodies"] = bodies;
}

void BM_PhysicsLayer(benchmark::State& state) {
    std::optional<StepTimes> times = StepBothWorlds();
    if (!times) return state.SkipWithError("no battle with bodies (is the content folder there?)");
    Report(state, times->layer, times->bodies);
    RawTimesToReport().push_back(std::move(*times));
}
BENCHMARK(BM_PhysicsLayer)
    ->Iterations(kSteps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsRawBox2D(benchmark::State& state) {
    std::deque<StepTimes>& pending = RawTimesToReport();
    std::optional<StepTimes> times;
    if (!pending.empty()) {
        times = std::move(pending.front());
        pending.pop_front();
    } else {
        times = StepBothWorlds();
    }
    if (!times) return state.SkipWithError("no battle with bodies (is the content folder there?)");
    Report(state, times->raw, times->bodies);
}
BENCHMARK(BM_PhysicsRawBox2D)
    ->Iterations(kSteps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
