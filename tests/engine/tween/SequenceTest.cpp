/*
 * Tests how a sequence lays tweens, pauses and callbacks on one timeline and plays them in order.
 * The fixture's tweens write the shared value x, while marks placed between them record the engine
 * time and x into a list of strings. Comparing that list checks the order, the moment and the
 * value seen at each hand-over at once. The tests cover large steps, loops, killing, completing
 * early and the rules for which tweens a sequence accepts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    // A linear tween of x.
    TweenPtr XTo(float end, float duration) {
        return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    // Records a named event with the engine time and the tweened value at that moment.
    std::function<void()> Mark(std::string name) {
        // The name is copied into the callback, but time and x are read when it fires. Two
        // decimals hide the rounding of frame times, so whole strings can be compared.
        return [this, name] {
            char text[64];
            std::snprintf(text, sizeof text, "%s t=%.2f x=%.2f", name.c_str(), Time::time(), x);
            events.push_back(text);
        };
    }

    World world;
    float x = 0;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, StepsIntervalsAndCallbacksInOrder) {
    float y = 0;
    // Before the last call the timeline is: move and joined tween at 0, "moved" at 0.5, pause
    // until 1, "waited" at 1, move back until 1.5, with "inserted" at 0.25. PrependInterval then
    // shifts all of it by 0.25, which gives a length of 1.75 and puts "inserted" at 0.5.
    auto seq = Tweens::Sequence()
                   ->AppendCallback(Mark("begin"))
                   ->Append(XTo(1, 0.5f))
                   ->Join(Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 2, 0.25f))
                   ->AppendCallback(Mark("moved"))
                   ->AppendInterval(0.5f)
                   ->AppendCallback(Mark("waited"))
                   ->Append(XTo(0, 0.5f))
                   ->InsertCallback(0.25f, Mark("inserted"))
                   ->PrependInterval(0.25f);
    seq->OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.75f);
    world.RunFor(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-3f);  // 0.25 s into the first move
    EXPECT_NEAR(y, 2.0f, 1e-3f);  // the joined tween ran alongside and is done
    world.RunFor(2);
    EXPECT_EQ(events, (std::vector<std::string>{"begin t=0.25 x=0.00", "inserted t=0.50 x=0.50",
                                                "moved t=0.75 x=1.00", "waited t=1.25 x=1.00",
                                                "complete t=1.75 x=0.00"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, AStepThatSkipsEverythingStillHandsOverInOrder) {
    auto seq =
        Tweens::Sequence()->Append(XTo(4, 0.1f))->AppendCallback(Mark("between"))->Append(XTo(2, 0.1f));
    // No frame is run in this test, so engine time stays at 0 and the mark shows t=0.00 although
    // the sequence moved on by 5 s.
    seq->SetUpdate(UpdateClock::Manual);
    Tweens::ManualUpdate(5);
    // The second move started from the first one's end, after the callback saw that end.
    EXPECT_EQ(events, (std::vector<std::string>{"between t=0.00 x=4.00"}));
    EXPECT_EQ(x, 2.0f);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, LoopsRepeatCallbacksAndYoyoPlaysBack) {
    int calls = 0;
    auto restart = Tweens::Sequence()->Append(XTo(1, 0.5f))->AppendCallback([&] { ++calls; });
    restart->SetLoops(3);
    world.RunFor(1.25);
    // One loop lasts 0.5 s, so the callback has fired at 0.5 and 1.0 and is next due at 1.5.
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(x, 0.5f, 1e-3f);  // the third loop started again from 0
    world.RunFor(1);
    EXPECT_EQ(calls, 3);

    World yoyoWorld;
    x = 0;
    int middleCalls = 0;
    auto yoyo = Tweens::Sequence()
                    ->Append(XTo(1, 0.5f))
                    ->AppendCallback([&] { ++middleCalls; })
                    ->Append(XTo(3, 0.5f));
    yoyo->SetLoops(2, LoopType::Yoyo);
    // One pass lasts 1 s, so at 1.25 the sequence is 0.25 s into its way back: halfway through the
    // second move, between 3 and 1. At 1.75 it is halfway through the first move, at 0.5.
    yoyoWorld.RunFor(1.25);
    EXPECT_NEAR(x, 2.0f, 1e-3f);  // on the way back through the second move
    yoyoWorld.RunFor(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-3f);  // and through the first
    yoyoWorld.RunFor(1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(middleCalls, 2);  // passed once each way
}

TEST_F(SequenceTest, KillStopsTheWholeSequenceWithoutCompleting) {
    int innerKills = 0;
    auto inner = XTo(1, 1)->OnKill([&] { ++innerKills; });
    auto seq = Tweens::Sequence()->Append(inner)->AppendCallback(Mark("never"));
    seq->OnComplete(Mark("complete"))->OnKill(Mark("kill"));
    world.RunFor(0.5);
    // Killing the sequence also kills the tween inside it, whose own OnKill runs once. The second
    // that follows shows that x stays where it was and that neither "never" nor "complete" fires.
    seq->Kill();
    world.RunFor(1);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill t=0.50 x=0.50"}));
    EXPECT_EQ(innerKills, 1);
    EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacks) {
    auto seq = Tweens::Sequence()->Append(XTo(1, 1))->AppendCallback(Mark("after move"))->Append(XTo(5, 1));
    seq->OnComplete(Mark("complete"));
    world.RunFor(0.5);
    // Complete plays the rest of the timeline within the call: the first move jumps to 1, the
    // callback sees that value, then the second move goes to 5. Engine time stays at 0.50 for both
    // marks.
    seq->Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"after move t=0.50 x=1.00", "complete t=0.50 x=5.00"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, PlacedTweensBelongToTheSequence) {
    auto inner = XTo(1, 1);
    auto seq = Tweens::Sequence()->Append(inner);
    EXPECT_TRUE(inner->IsNested());
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence only
    inner->Kill();                        // refused: the sequence plays it
    EXPECT_TRUE(inner->IsActive());

    // The capture begins after the refused Kill, so the count below covers the four refused Append
    // calls alone.
    LogCapture log;
    auto played = XTo(2, 1);
    // One frame is enough for both seq and played to have started, after which neither may be
    // changed by Append or placed in a sequence.
    world.RunFrame(1.0 / 60);
    seq->Append(XTo(3, 1));                                              // the sequence already started
    Tweens::Sequence()->Append(played)->Append(inner)->Append(nullptr);  // played, nested, missing
    EXPECT_EQ(log.Count("tween sequence:"), 4);
    EXPECT_FALSE(played->IsNested());
}

}  // namespace
