/*
 * Steps a World by hand with chosen frame lengths and checks which fixed steps, coroutines and
 * delayed invokes have come due. A frame's length is capped, multiplied by the time scale and then
 * paid out in 0.02 s steps, so the expected counts can be worked out on paper. Waits on scaled
 * time stand still at scale zero, while real-time waits go on. The outcome is read from the
 * counters of a recording component or from a log that coroutines append to as they resume.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Recorder;

namespace {

struct FixedStepCase {
    float timeScale;
    int frames;
    double frameSeconds;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, CountMatchesScaledTime) {
    const FixedStepCase& c = GetParam();
    World world;
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    Time::SetTimeScale(c.timeScale);
    world.RunFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(r->fixedSteps, c.expectedSteps);
    EXPECT_EQ(r->updates, c.frames) << "Update runs every frame whatever the scale";
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0f, 60, 1.0 / 60, 50},   // 1 s of 0.02 s steps
                                           FixedStepCase{0.0f, 60, 1.0 / 60, 0},    // stopped
                                           FixedStepCase{2.0f, 60, 1.0 / 60, 100},  // twice as fast
                                           FixedStepCase{0.5f, 60, 1.0 / 60, 25},
                                           // a 2 s stall counts as the 0.25 s cap: 12 steps, not 100
                                           FixedStepCase{1.0f, 1, 2.0, 12}));

TEST(FixedStepBacklog, AFrameBeyondTheStepCapRunsTheCapAndDropsTheRest) {
    World world;
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    // 0.25 s at ten times speed is 2.5 s of scaled time: 125 steps of 0.02 s, far beyond the cap of 64.
    Time::SetTimeScale(10.0f);
    world.RunFrame(0.25);
    EXPECT_EQ(r->fixedSteps, 64);
    // 64 steps cover only 1.28 s of the 2.5 s, so the two clocks agree only if fixedTime is moved
    // past the dropped steps as well.
    EXPECT_DOUBLE_EQ(Time::fixedTime(), Time::time()) << "the steps left over are dropped, not owed";

    // The next ordinary frame runs only its own step; a kept backlog would run 61 more.
    Time::SetTimeScale(1.0f);
    world.RunFrame(0.02);
    EXPECT_EQ(r->fixedSteps, 65);
    world.RunFrames(50, 0.02);
    EXPECT_EQ(r->fixedSteps, 115);
}

// Each coroutine logs after its wait, so an entry proves that the wait has ended. Frames also logs
// before waiting, to show what runs inside StartCoroutine itself.
class Sequencer : public Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    Coroutine Scaled() {
        co_await WaitForSeconds(0.5f);
        log.push_back("scaled");
    }
    Coroutine Real() {
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("real");
    }
    Coroutine Frames() {
        log.push_back("frame0");
        co_await NextFrame();
        log.push_back("frame1");
    }
    Coroutine Condition() {
        // The lambda captures this, not a copy of flag, so a later change made by the test is
        // seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("condition");
    }
    Coroutine Inner() {
        co_await WaitForSeconds(0.1f);
        log.push_back("inner");
    }
    Coroutine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate();
        // The clock is asked at the moment of resuming, so "fixed" proves that the coroutine went
        // on inside a fixed step and not merely after one.
        log.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
    }
};

class Timed : public ::testing::Test {
  protected:
    // Must stay above seq: members are initialised in order, and the object has to be created
    // while the world exists.
    World world;
    Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
    bool Has(const std::string& s) const {
        return std::find(seq->log.begin(), seq->log.end(), s) != seq->log.end();
    }
};

TEST_F(Timed, TimeScaleZeroStopsScaledWaitsAndInvokesButNotRealOnes) {
    Time::SetTimeScale(0);
    seq->StartCoroutine(seq->Scaled());
    seq->StartCoroutine(seq->Real());
    int calls = 0;
    seq->Invoke("Tick", 0.2f, [&] { ++calls; });
    world.RunFor(1.0);
    EXPECT_FALSE(Has("scaled"));
    EXPECT_TRUE(Has("real"));
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    // 0.6 s outlasts both the 0.5 s wait and the 0.2 s invoke. The invoke would fit in three
    // times, so a count of 1 also shows that it does not repeat.
    world.RunFor(0.6);
    EXPECT_TRUE(Has("scaled"));
    EXPECT_EQ(calls, 1);
}

TEST_F(Timed, NextFrameConditionAndNestedCoroutines) {
    seq->StartCoroutine(seq->Frames());
    EXPECT_EQ(seq->log, (std::vector<std::string>{"frame0"})) << "runs at once up to its first wait";
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(Has("frame1"));
    seq->StartCoroutine(seq->Condition());
    world.RunFrames(5);
    EXPECT_FALSE(Has("condition"));
    seq->flag = true;
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(Has("condition"));
    seq->StartCoroutine(seq->Outer());
    world.RunFor(0.2);
    // Earlier parts of this test have already logged three entries, so end() - 2 stays in range
    // even if the nested coroutines logged nothing.
    EXPECT_EQ(std::vector<std::string>(seq->log.end() - 2, seq->log.end()),
              (std::vector<std::string>{"inner", "outer"}));
    seq->StartCoroutine(seq->Fixed());
    world.RunFor(0.05);
    EXPECT_TRUE(Has("fixed"));
}

TEST_F(Timed, CoroutinesAndInvokesStopWithTheirComponent) {
    seq->StartCoroutine(seq->Scaled());
    // The log goes away with the component, so a local counter has to be the witness after
    // Destroy.
    int calls = 0;
    seq->Invoke("Tick", 0.2f, [&] { ++calls; });
    Object::Destroy(seq->gameObject());
    world.RunFor(1.0);
    EXPECT_EQ(calls, 0);
    // The component is gone; nothing of it may have run.
}

TEST_F(Timed, SeveralInvokesOfOneNameAndCancel) {
    int a = 0, b = 0;
    seq->Invoke("A", 0.1f, [&] { ++a; });
    seq->Invoke("A", 0.2f, [&] { ++a; });
    seq->Invoke("B", 0.1f, [&] { ++b; });
    EXPECT_TRUE(seq->IsInvoking("A"));
    // At 0.15 s the first "A" and the "B" have fired, and the "A" due at 0.2 s is still waiting
    // for CancelInvoke to remove it.
    world.RunFor(0.15);
    EXPECT_EQ(a, 1);
    seq->CancelInvoke("A");
    world.RunFor(0.3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(seq->IsInvoking("A"));
}

TEST_F(Timed, DeactivatingTheObjectStopsItsCoroutines) {
    seq->StartCoroutine(seq->Scaled());
    seq->gameObject()->SetActive(false);
    seq->gameObject()->SetActive(true);
    // Twice the 0.5 s wait, so a coroutine that was only paused by the deactivation would have
    // finished by now.
    world.RunFor(1.0);
    EXPECT_FALSE(Has("scaled"));
}

}  // namespace
