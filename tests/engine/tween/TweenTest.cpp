/*
 * Tests single tweens: their value over time, callbacks, ways to end, clocks, value types and the
 * shortcuts for transforms. The fixture owns a world and one float, and its helper makes a tween
 * that reads and writes that float. A test sets options on the tween, runs the world for some
 * seconds, which moves the tween forward frame by frame, and then compares the float and the
 * tween's state. The count of active tweens shows whether finished or killed ones were let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

// A float value tweened from 0 to 10 over 1 s, advanced by frames of the engine.
struct FloatCase {
    const char* name;
    std::function<void(Tween&)> configure;
    double seconds;
    float expected;
    // Whether the tween is still alive after that time. By default a tween is killed once its last
    // loop ends, so this is false for the cases that run past their end.
    bool activeAfter;
};

class TweenTest : public ::testing::Test {
  protected:
    // The getter and setter refer to the fixture's float, so tweens made here share one value. A
    // test that makes several in turn sets it back to 0 first.
    std::shared_ptr<ValueTween<float>> FloatTween(float end = 10, float duration = 1) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    World world;
    float value = 0;
};

TEST_F(TweenTest, ValueOverTimeWithDelayLoopsAndRelative) {
    // The values follow from 0 to 10 in 1 s. Out-Quad halfway is 1 - 0.5 * 0.5 = 0.75, so 7.5. A
    // delay of 0.5 leaves 0.25 s of play at 0.75, so 2.5. At 1.25 a restarted loop is at 2.5 and a
    // yoyo loop at 10 - 2.5 = 7.5. Incremental loops build on the last end: 10 + 5 at 1.5 s. At
    // 10.25 ten yoyo loops are done, so the eleventh runs forward.
    const FloatCase cases[] = {
        {"linear halfway", [](Tween& t) { t.SetEase(Ease::Linear); }, 0.5, 5.0f, true},
        {"default ease Out-Quad halfway", [](Tween&) {}, 0.5, 7.5f, true},
        {"ends at the end value", [](Tween&) {}, 1.5, 10.0f, false},
        {"delay holds the start", [](Tween& t) { t.SetEase(Ease::Linear)->SetDelay(0.5f); }, 0.25, 0.0f,
         true},
        {"after the delay", [](Tween& t) { t.SetEase(Ease::Linear)->SetDelay(0.5f); }, 0.75, 2.5f, true},
        {"restart loop", [](Tween& t) { t.SetEase(Ease::Linear)->SetLoops(2); }, 1.25, 2.5f, true},
        {"yoyo loop comes back", [](Tween& t) { t.SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo); }, 1.25,
         7.5f, true},
        {"yoyo of two ends at the start", [](Tween& t) { t.SetLoops(2, LoopType::Yoyo); }, 2.5, 0.0f, false},
        {"incremental loop adds the change",
         [](Tween& t) { t.SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental); }, 1.5, 15.0f, true},
        {"endless loops keep going", [](Tween& t) { t.SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo); },
         10.25, 2.5f, true},
    };
    for (const FloatCase& c : cases) {
        World caseWorld;
        value = 0;
        auto tween = FloatTween();
        c.configure(*tween);
        caseWorld.RunFor(c.seconds);
        EXPECT_NEAR(value, c.expected, 1e-3f) << c.name;
        EXPECT_EQ(tween->IsActive(), c.activeAfter) << c.name;
    }
}

TEST_F(TweenTest, RelativeStartsFromTheValueWhenItFirstPlays) {
    auto tween = FloatTween(10)->SetRelative()->SetDelay(0.5f);
    value = 3;  // changed after the tween was made, before it plays
    world.RunFor(0.25);
    value = 4;
    // The start value is read when the delay ends at 0.5 s. By then it is 4, so the end is 4 + 10
    // = 14, and the 3 that was set earlier plays no part.
    world.RunFor(2);
    EXPECT_NEAR(value, 14.0f, 1e-5f);
}

TEST_F(TweenTest, CallbacksInOrderOverLoops) {
    std::vector<std::string> events;
    int updates = 0;
    // The returned pointer is not kept: the engine holds an active tween until it ends.
    FloatTween(10, 0.5f)
        ->SetLoops(3)
        ->OnStart([&] { events.push_back("start"); })
        ->OnUpdate([&] { ++updates; })
        ->OnStepComplete([&] { events.push_back("step"); })
        ->OnComplete([&] { events.push_back("complete@" + std::to_string(value)); })
        ->OnKill([&] { events.push_back("kill"); });
    world.RunFor(2);
    // A step is reported for each loop, the last one included, and it comes before complete. The
    // value is already at its end when complete runs, and kill comes last.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "step", "step", "step", "complete@10.000000", "kill"}));
    EXPECT_EQ(updates, 90);  // one per frame of play: 1.5 s at 60 frames per second
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteGoesToTheEnd) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> end;
        float value;
        bool completed;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 5.0f, false},
        {"complete", [](Tween& t) { t.Complete(); }, 10.0f, true},
        {"kill with complete", [](Tween& t) { t.Kill(true); }, 10.0f, true},
    };
    for (const Case& c : cases) {
        World caseWorld;
        value = 0;
        int completes = 0, kills = 0;
        auto tween =
            FloatTween()->SetEase(Ease::Linear)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
        caseWorld.RunFor(0.5);
        c.end(*tween);
        // Running on for longer than the tween had left shows that a killed tween stays at 5 and
        // does not finish later.
        caseWorld.RunFor(1);
        tween->Kill();  // a second kill does nothing
        EXPECT_NEAR(value, c.value, 1e-3f) << c.name;
        EXPECT_EQ(completes, c.completed ? 1 : 0) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FALSE(tween->IsActive()) << c.name;
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
    }
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledButNotUnscaledTweens) {
    float scaled = 0, unscaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
    Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetUpdate(UpdateClock::Unscaled);
    world.RunFor(0.25);
    Time::SetTimeScale(0);
    // At scale 0 frames still run, but scaled time stands still: the first tween stays at 0.25
    // while the unscaled one goes from 0.25 to 0.75.
    world.RunFor(0.5);
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-3f);
    Time::SetTimeScale(1);
    // With the scale back at 1 the stopped tween carries on from 0.25 and does not catch up on the
    // time it missed.
    world.RunFor(0.25);
    EXPECT_NEAR(scaled, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ManualClockMovesOnlyOnManualUpdate) {
    auto tween = FloatTween()->SetEase(Ease::Linear)->SetUpdate(UpdateClock::Manual)->SetDelay(0.2f);
    world.RunFor(2);
    EXPECT_EQ(value, 0.0f);
    // One step of 0.7 s is split between the two: 0.2 s uses up the delay and the remaining 0.5 s
    // plays, which gives 5.
    Tweens::ManualUpdate(0.2f + 0.5f);  // the delay counts on the manual clock too
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // The step is longer than the 0.5 s left, so the value must stop at exactly 10.
    Tweens::ManualUpdate(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, OtherValueTypes) {
    int64_t coins = 0;
    Vector2 point{};
    Color colour = Color::black();
    Tweens::To<int64_t>([&] { return coins; }, [&](int64_t v) { coins = v; }, int64_t{1500}, 1)
        ->SetEase(Ease::Linear);
    Tweens::To<Vector2>([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2{2, -4}, 1)
        ->SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1)
        ->SetEase(Ease::Linear);
    world.RunFor(0.5);
    // Whole numbers are compared exactly, so a halfway result that rounding pushed down to 749
    // would fail.
    EXPECT_EQ(coins, 750);
    EXPECT_NEAR(point.x, 1, 1e-3f);
    EXPECT_NEAR(point.y, -2, 1e-3f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-3f);
    // Alpha is tweened like the other channels: it starts at 1 and ends at 0, so it is 0.5
    // halfway.
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    world.RunFor(1);
    EXPECT_EQ(coins, 1500);
    EXPECT_EQ(colour, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStep) {
    int completes = 0;
    // Endless loops of no length would never get past the first step. Such a tween goes to its end
    // value, completes once and is let go despite the -1.
    FloatTween(10, 0)->SetLoops(-1)->OnComplete([&] { ++completes; });
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheyAreStepped) {
    float other = 0, later = 0;
    // Its 10 s duration keeps this tween running when the callback kills it.
    auto victim =
        Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 10)->SetEase(Ease::Linear);
    // The callback changes the set of active tweens while that set is being stepped: two tweens go
    // and a new one comes. The new one is made after KillAll, so it survives and plays to its end.
    FloatTween(10, 0.1f)->OnComplete([&] {
        victim->Kill();
        Tweens::KillAll();  // includes the tween running this callback
        Tweens::To<float>([&] { return later; }, [&](float v) { later = v; }, 1, 0.5f);
    });
    world.RunFor(0.1);
    const float otherWhenKilled = other;
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // only the one made in the callback
    world.RunFor(1);
    EXPECT_EQ(other, otherWhenKilled);
    EXPECT_EQ(later, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RestartGotoPauseAndIds) {
    // With autokill off a finished tween stays active and can be played again; otherwise Restart
    // below would have a dead tween to work on.
    auto tween = FloatTween()->SetEase(Ease::Linear)->SetAutoKill(false)->SetId("bar");
    world.RunFor(1.5);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive());  // autokill off
    tween->Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_EQ(value, 0.0f);
    world.RunFor(0.25);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    tween->Pause();
    world.RunFor(0.5);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    // Goto moves a paused tween and writes its value straight away, 0.8 of the way to 10, but
    // leaves it paused.
    tween->Goto(0.8f);
    EXPECT_NEAR(value, 8.0f, 1e-4f);
    EXPECT_FALSE(tween->IsPlaying());
    // The result is the number of tweens killed, so an id that nobody uses gives 0.
    EXPECT_EQ(Tweens::KillById("foo"), 0);
    EXPECT_EQ(Tweens::KillById("bar"), 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, CompleteDoesNothingOnEndlessLoops) {
    auto tween = FloatTween()->SetLoops(-1);
    world.RunFor(0.5);
    // Endless loops have no end to jump to, so Complete leaves the tween running and CompleteAll
    // does not count it. Kill(true) still ends it.
    tween->Complete();
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(Tweens::CompleteAll(), 0);
    tween->Kill(true);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, TransformShortcuts) {
    GameObject* go = GameObject::Create("thing");
    Transform* t = go->transform();
    t->SetPosition({1, 1, 0});
    // From 350 to 10 the short way is 20 degrees up through 0, so halfway the angle is 0. The long
    // way would be at 180 by then.
    t->SetEulerAngles({0, 0, 350});
    Tweens::Move(t, {3, 5, 0}, 1)->SetEase(Ease::Linear);
    Tweens::ScaleUniform(t, 3, 1)->SetEase(Ease::Linear);
    Tweens::Rotate(t, 10, 1)->SetEase(Ease::Linear);  // the short way, through 0
    EXPECT_TRUE(Tweens::IsTweening(t));
    world.RunFor(0.5);
    EXPECT_NEAR(t->position().x, 2, 1e-3f);
    EXPECT_NEAR(t->position().y, 3, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 2, 1e-3f);
    // The angle may read as slightly above 0 or slightly below 360. DeltaAngle treats both as
    // close to 0, where a plain comparison would fail for the second.
    EXPECT_NEAR(Mathf::DeltaAngle(0, t->eulerAngles().z), 0, 0.1f);
    // Killing by target ends the move, the scale and the rotation together and returns how many
    // there were.
    EXPECT_EQ(Tweens::Kill(t), 3);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, ShakeAndPunchReturnToTheStart) {
    // A fixed seed makes the shake the same on each run, so the check on the furthest offset
    // cannot fail by chance.
    Random::InitState(7);
    GameObject* go = GameObject::Create("floor");
    Transform* t = go->transform();
    t->SetLocalPosition({2, 3, 0});
    Tweens::ShakePosition(t, 0.5f, Vector3{0.2f, 0.1f, 0});
    float furthest = 0;
    // Forty frames last about 0.67 s, which is past the 0.5 s shake, so the last ones see the
    // object at rest.
    for (int frame = 0; frame < 40; ++frame) {
        world.RunFrame(1.0 / 60);
        const Vector3 off = t->localPosition() - Vector3{2, 3, 0};
        // The strength limits each axis on its own, and the small extra allows for float rounding.
        // An axis with strength 0 must not move at all.
        EXPECT_LE(std::fabs(off.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.1f + 1e-5f);
        EXPECT_EQ(off.z, 0.0f);
        furthest = std::max(furthest, off.magnitude());
    }
    // Without this check a shake that never moved the object would pass the limits above.
    EXPECT_GT(furthest, 0.05f);
    // The position is compared exactly: a shake must end on the stored start, or repeated shakes
    // would slowly shift the object.
    EXPECT_EQ(t->localPosition(), (Vector3{2, 3, 0}));

    Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 0.4f);
    // This runs past the 0.4 s punch. The scale of a new object is one, and it must be exactly
    // that again.
    world.RunFor(0.5);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

}  // namespace
