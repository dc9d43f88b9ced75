#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/SEventDispatch.h"
#include "framework/events/SLockList.h"

namespace {

enum class Ev { A = 0, B = 1, Five = 5 };
using Dispatch = SEventDispatch<Ev>;

int kOwner1, kOwner2, kOwner3;  // owner keys are addresses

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

TEST(SLockList, NestedEmitOfTheSameEventRunsOnceAfterTheOuterWalk) {
    Dispatch d;
    std::string seen;
    int nested = 0;
    d.Add(&kOwner1, Ev::A, [&] {
        seen += "x";
        if (nested++ == 0) {
            d.EmitEvent(Ev::A);  // queued: the list is locked
            seen += "|";
        }
    });
    d.Add(&kOwner2, Ev::A, [&] { seen += "y"; });
    d.EmitEvent(Ev::A);
    // The inner emit ran after both outer callbacks, once.
    EXPECT_EQ(seen, "x|yxy");
    EXPECT_EQ(d.items.PendingDelayCount(), 0u);
}

TEST(SLockList, CallbackAddedBehindTheLastNodeRunsFromTheNextEmit) {
    Dispatch d;
    std::string seen;
    d.Add(&kOwner1, Ev::A, [&] {
        seen += "1";
        if (seen.size() == 1) d.Add(&kOwner2, Ev::A, [&] { seen += "new"; });
    });
    d.EmitEvent(Ev::A);
    EXPECT_EQ(seen, "1");  // the walk read the last node's empty `next` before the callback ran
    d.EmitEvent(Ev::A);
    EXPECT_EQ(seen, "11new");
}

// Two lists whose callbacks call each other: the inner call back into the first list is queued, the
// outermost call drains the queue once from a snapshot, and every further round waits for the next
// outermost call instead of looping.
TEST(SLockList, CrossListNestingTerminates) {
    Dispatch first, second;
    int firstRuns = 0, secondRuns = 0;
    first.Add(&kOwner1, Ev::A, [&] {
        ++firstRuns;
        second.EmitEvent(Ev::A);
    });
    second.Add(&kOwner1, Ev::A, [&] {
        ++secondRuns;
        first.EmitEvent(Ev::A);  // first is locked: queued
    });
    first.EmitEvent(Ev::A);
    EXPECT_EQ(firstRuns, 2);                         // the outer walk and the drained queued call
    EXPECT_EQ(secondRuns, 2);                        // once per first walk
    EXPECT_EQ(first.items.PendingDelayCount(), 1u);  // the next round waits for the next outermost call
    EXPECT_FALSE(first.items.IsLocked(Ev::A));
    EXPECT_FALSE(second.items.IsLocked(Ev::A));
}

TEST(SLockList, SameListTwoEventsCallingEachOtherTerminate) {
    Dispatch d;
    int a = 0, b = 0;
    d.Add(&kOwner1, Ev::A, [&] {
        ++a;
        d.EmitEvent(Ev::B);
    });
    d.Add(&kOwner1, Ev::B, [&] {
        ++b;
        d.EmitEvent(Ev::A);
    });
    d.EmitEvent(Ev::A);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(d.items.IsLocked(Ev::A));
    EXPECT_FALSE(d.items.IsLocked(Ev::B));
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

TEST(SLockList, EmitWhileEnumeratingIsQueuedAndRunsWhenTheEnumerationEnds) {
    Dispatch d;
    int runs = 0;
    d.Add(&kOwner1, Ev::A, [&] { ++runs; });
    {
        auto walk = d.items[Ev::A];
        d.EmitEvent(Ev::A);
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
        if (s == "outer") d.EmitEvent(0, std::string("inner") + "-made-here");
    });
    d.EmitEvent(0, "outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner-made-here"}));
}

}  // namespace
