/*
 * Checks named and unnamed timers by running a world for set spans of seconds and counting the
 * callbacks. The counters and lists are captured by reference, so they outlive the runs that fire
 * them. Each span ends between two due times, so rounding in the clock cannot change a count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/timer/STimer.h"
#include "support/LoggedErrors.h"

namespace {

// Time scale is global, so the destructor puts it back to 1 for later tests when the scope ends.
struct TimeScaleGuard {
    ~TimeScaleGuard() { engine::Time::SetTimeScale(1.0f); }
};

TEST(STimerTest, RunsOnUnscaledTimeByRunCount) {
    engine::World world;
    TimeScaleGuard guard;
    engine::Time::SetTimeScale(0.0f);  // a paused game
    int once = 0, forever = 0, thrice = 0;
    STimer::SetTimer(
        1.0f, [&] { ++once; }, "", 1);
    STimer::SetTimer(
        1.0f, [&] { ++forever; }, "poll", STimer::Unlimited);
    STimer::SetTimer(
        0.5f, [&] { ++thrice; }, "three", 3);
    world.RunFor(0.9);
    EXPECT_EQ(once + forever, 0);
    // At 5.6 s the 1 s timer has been due five times, while the 0.5 s one used up its three runs
    // at 1.5 s.
    world.RunFor(4.7);  // 5.6 s in all
    EXPECT_EQ(once, 1);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(thrice, 3);
    EXPECT_TRUE(STimer::HasTimer("poll"));
    EXPECT_FALSE(STimer::HasTimer("three"));
    EXPECT_EQ(STimer::Count(), 1);
}

TEST(STimerTest, KeysReplaceAndRemoveEvenFromInsideACallback) {
    engine::World world;
    std::vector<std::string> runs;
    STimer::SetTimer(
        1.0f, [&] { runs.push_back("old"); }, "job");
    STimer::SetTimer(
        1.0f, [&] { runs.push_back("new"); }, "job");
    STimer::SetTimer(
        0.25f,
        [&] {
            runs.push_back("self");
            STimer::RemoveTimer("self");
        },
        "self");
    // "self" fires at 0.25 s and removes itself; the replacement "job" fires at 1 s and 2 s.
    world.RunFor(2.1);
    EXPECT_EQ(runs, (std::vector<std::string>{"self", "new", "new"}));
    STimer::RemoveTimer("job");
    EXPECT_FALSE(STimer::HasTimer("job"));
    world.RunFor(2.0);
    EXPECT_EQ(runs.size(), 3u);
}

TEST(STimerTest, ATimerSetByACallbackStartsItsOwnInterval) {
    engine::World world;
    int inner = 0;
    STimer::SetTimer(
        1.0f,
        [&] {
            STimer::SetTimer(
                1.0f, [&] { ++inner; }, "inner", 1);
        },
        "", 1);
    world.RunFor(1.5);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(STimer::HasTimer("inner"));
    // The outer timer fires at 1 s, so the inner one is due at 2 s, inside this span to 2.5 s.
    world.RunFor(1.0);
    EXPECT_EQ(inner, 1);
}

TEST(STimerTest, WithoutAWorldNothingIsSet) {
    testsupport::ExpectLoggedError noEngine("STimer: no running engine; the timer \"x\" was not set");
    EXPECT_EQ(STimer::SetTimer(
                  1.0f, [] {}, "x"),
              0u);
    EXPECT_FALSE(STimer::HasTimer("x"));
}

}  // namespace
