#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/events/SEventDispatch.h"
#include "framework/events/SLockList.h"

namespace {

enum class Ev { A = 0, B = 1, Five = 5 };
using Dispatch = SEventDispatch<Ev>;

int kOwner1, kOwner2, kOwner3;  // owner keys are addresses

// A locked call of every callback of the event (queued while the event's list is walked).
void Call(Dispatch& d, Ev event) {
    d.items.Call(event, [](Dispatch::Action& callback) { callback(); });
}

TEST(SLockList, EmitRunsCallbacksInRegistrationOrderAndAddGrowsTheIndex) {
    Dispatch d;
    std::string seen;
    d.Add(&kOwner1, Ev::Five, [&] { seen += "1"; });
    d.Add(&kOwner2, Ev::Five, [&] { seen += "2"; });
    d.Add(&kOwner1, Ev::Five, [&] { seen += "3"; });
    EXPECT_EQ(d.items.EventListCount(), 6u);  // event 5 on an empty list makes six lists
    d.EmitEvent(Ev::Five);
    EXPECT_EQ(seen, "123");
    d.EmitEvent(Ev::A);  // an event with no callbacks (and one beyond the index) does nothing
    d.EmitEvent(static_cast<Ev>(40));
    EXPECT_EQ(seen, "123");
}

TEST(SLockList, RemoveDropsEveryCallbackOfTheOwnerOnly) {
    Dispatch d;
    std::string seen;
    d.Add(&kOwner1, Ev::A, [&] { seen += "a1"; });
    d.Add(&kOwner1, Ev::B, [&] { seen += "b1"; });
    d.Add(&kOwner2, Ev::A, [&] { seen += "a2"; });
    d.Remove(&kOwner1);
    d.Remove(&kOwner3);  // an unknown owner is nothing
    d.EmitEvent(Ev::A);
    d.EmitEvent(Ev::B);
    EXPECT_EQ(seen, "a2");
    EXPECT_EQ(d.items.Count(Ev::A), 1);
    EXPECT_EQ(d.items.Count(Ev::B), 0);
}

// Callbacks that change the list while it is walked: each row removes owners from inside the walk.
TEST(SLockList, RemovingOwnersDuringTheWalkKeepsTheWalkGoing) {
    struct Case {
        const char* what;
        std::vector<const void*> removedByFirst;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"own owner", {&kOwner1}, "123"},
        {"the next owner", {&kOwner2}, "13"},
        {"the next two owners", {&kOwner2, &kOwner3}, "1"},
        {"everyone", {&kOwner3, &kOwner1, &kOwner2}, "1"},
    };
    for (const Case& c : cases) {
        Dispatch d;
        std::string seen;
        d.Add(&kOwner1, Ev::A, [&] {
            seen += "1";
            for (const void* owner : c.removedByFirst) d.Remove(owner);
        });
        d.Add(&kOwner2, Ev::A, [&] { seen += "2"; });
        d.Add(&kOwner3, Ev::A, [&] { seen += "3"; });
        d.EmitEvent(Ev::A);
        EXPECT_EQ(seen, c.expected) << c.what;
        seen.clear();
        d.EmitEvent(Ev::A);  // the removals stick
        std::string again;
        for (const char* s : {"1", "2", "3"}) {
            const void* owner = s[0] == '1'   ? &kOwner1
                                : s[0] == '2' ? static_cast<const void*>(&kOwner2)
                                              : &kOwner3;
            if (std::find(c.removedByFirst.begin(), c.removedByFirst.end(), owner) == c.removedByFirst.end())
                again += s;
        }
        EXPECT_EQ(seen, again) << c.what;
    }
}

TEST(SLockList, NestedCallOfTheSameEventRunsOnceAfterTheOuterWalk) {
    Dispatch d;
    std::string seen;
    int nested = 0;
    d.Add(&kOwner1, Ev::A, [&] {
        seen += "x";
        if (nested++ == 0) {
            Call(d, Ev::A);  // queued: the list is locked
            seen += "|";
        }
    });
    d.Add(&kOwner2, Ev::A, [&] { seen += "y"; });
    Call(d, Ev::A);
    // The inner call ran after both outer callbacks, once.
    EXPECT_EQ(seen, "x|yxy");
    EXPECT_EQ(d.items.PendingDelayCount(), 0u);
}

TEST(SLockList, CallsQueuedWhileTheQueueDrainsRunInTheSameOutermostCall) {
    Dispatch d;
    int runs = 0;
    d.Add(&kOwner1, Ev::A, [&] {
        if (++runs < 3) Call(d, Ev::A);  // re-calls its own event twice
    });
    Call(d, Ev::A);
    EXPECT_EQ(runs, 3) << "every queued call runs before the outermost call returns";
    EXPECT_EQ(d.items.PendingDelayCount(), 0u);
}

TEST(SLockList, EmitEventWalksTheListItselfSoANestedEmitRunsAtOnce) {
    Dispatch d;
    std::string seen;
    d.Add(&kOwner1, Ev::A, [&] {
        seen += "x";
        if (seen.size() == 1) {
            d.EmitEvent(Ev::A);
            seen += "|";
        }
    });
    d.Add(&kOwner2, Ev::A, [&] { seen += "y"; });
    d.EmitEvent(Ev::A);
    EXPECT_EQ(seen, "xxy|y");
    EXPECT_EQ(d.items.PendingDelayCount(), 0u);
    EXPECT_FALSE(d.items.IsLocked(Ev::A));
}

// A callback added behind the last node while the list is walked: EmitEvent's walk reads each `next`
// as it steps, so it reaches the new node; a locked Call read the last node's empty `next` before the
// callback ran, so the new one runs from the next call.
TEST(SLockList, ACallbackAddedBehindTheLastNodeDuringAWalk) {
    struct Case {
        const char* what;
        bool emit;
        const char* afterFirst;
        const char* afterSecond;
    };
    for (const Case& c : {Case{"EmitEvent", true, "1new", "1new1new"}, Case{"Call", false, "1", "11new"}}) {
        Dispatch d;
        std::string seen;
        d.Add(&kOwner1, Ev::A, [&] {
            seen += "1";
            if (seen.size() == 1) d.Add(&kOwner2, Ev::A, [&] { seen += "new"; });
        });
        auto run = [&] { c.emit ? d.EmitEvent(Ev::A) : Call(d, Ev::A); };
        run();
        EXPECT_EQ(seen, c.afterFirst) << c.what;
        run();
        EXPECT_EQ(seen, c.afterSecond) << c.what;
    }
}

// Two lists whose callbacks call each other without end: each drain round queues the next, so the
// outermost call stops after its bound of rounds with one logged line and leaves the rest queued.
TEST(SLockList, ListsCallingEachOtherStopAtTheRoundBoundWithOneLine) {
    constexpr int kRounds = SLockList<Ev, Dispatch::Action>::kMaxDrainRounds;
    struct Case {
        const char* what;
        bool sameList;
    };
    for (const Case c : {Case{"two lists", false}, Case{"two events of one list", true}}) {
        Dispatch first, other;
        Dispatch& second = c.sameList ? first : other;
        const Ev secondEvent = c.sameList ? Ev::B : Ev::A;
        int firstRuns = 0, secondRuns = 0;
        first.Add(&kOwner1, Ev::A, [&] {
            ++firstRuns;
            Call(second, secondEvent);
        });
        second.Add(&kOwner1, secondEvent, [&] {
            ++secondRuns;
            Call(first, Ev::A);  // first's walk is still running: queued
        });
        engine::LogCapture capture;
        Call(first, Ev::A);
        EXPECT_EQ(firstRuns, 1 + kRounds) << c.what;
        EXPECT_EQ(secondRuns, 1 + kRounds) << c.what;
        EXPECT_EQ(capture.Count("SLockList: queued event calls still queue new ones"), 1) << c.what;
        EXPECT_EQ(first.items.PendingDelayCount(), 1u) << c.what;
        EXPECT_FALSE(first.items.IsLocked(Ev::A)) << c.what;
        EXPECT_FALSE(second.items.IsLocked(secondEvent)) << c.what;
    }
}

TEST(SLockList, EarlyExitFromAWalkUnlocksTheList) {
    Dispatch d;
    int runs = 0;
    d.Add(&kOwner1, Ev::A, [&] { ++runs; });
    d.Add(&kOwner2, Ev::A, [&] { ++runs; });
    for (auto& callback : d.items[Ev::A]) {
        EXPECT_TRUE(d.items.IsLocked(Ev::A));
        callback();
        break;
    }
    EXPECT_FALSE(d.items.IsLocked(Ev::A));
    d.EmitEvent(Ev::A);  // runs at once, not queued
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(d.items.PendingDelayCount(), 0u);
}

TEST(SLockList, ThrowingCallbackUnlocksTheList) {
    Dispatch d;
    int runs = 0;
    bool shouldThrow = true;
    d.Add(&kOwner1, Ev::A, [&] {
        ++runs;
        if (shouldThrow) throw std::runtime_error("boom");
    });
    EXPECT_THROW(d.EmitEvent(Ev::A), std::runtime_error);
    EXPECT_FALSE(d.items.IsLocked(Ev::A));
    shouldThrow = false;
    d.EmitEvent(Ev::A);
    EXPECT_EQ(runs, 2);
}

TEST(SLockList, CallWhileEnumeratingIsQueuedAndRunsWhenTheEnumerationEnds) {
    Dispatch d;
    int runs = 0;
    d.Add(&kOwner1, Ev::A, [&] { ++runs; });
    {
        auto walk = d.items[Ev::A];
        Call(d, Ev::A);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(d.items.PendingDelayCount(), 1u);
    }
    EXPECT_EQ(runs, 1);
}

TEST(SLockList, ArgumentsOfQueuedCallsAreKept) {
    SEventDispatch<int, std::string> d;
    std::vector<std::string> seen;
    d.Add(&kOwner1, 0, [&](std::string s) {
        seen.push_back(s);
        if (s == "outer") {
            std::string inner = std::string("inner") + "-made-here";
            d.items.Call(0, [inner](auto& callback) { callback(inner); });  // queued; `inner` dies first
        }
    });
    d.items.Call(0, [](auto& callback) { callback("outer"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner-made-here"}));
}

}  // namespace
