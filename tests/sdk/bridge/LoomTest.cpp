/*
 * Tests Loom, which runs queued actions on the main thread, optionally after a delay, and runs
 * background actions on at most eight workers at a time. Main-thread tests step the world's frames
 * by hand, so delays are measured in engine time and nothing queued runs between frames.
 * Background tests have no such clock and poll with a bounded wait. Queuing works from other
 * threads, but the scene object that drains the queue comes into being only when the main thread
 * asks for it.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/Loom.h"

using sdk::bridge::Loom;

class LoomTest : public SdkFixture {};

// Uses plain TEST, without the fixture, because the case needs a process in which no world is
// current.
TEST(LoomWithoutEngine, HasNoInstanceWhileNoWorldRuns) {
    ASSERT_FALSE(engine::World::HasCurrent());
    EXPECT_EQ(Loom::Current(), nullptr);
}

TEST_F(LoomTest, CurrentCreatesOnePersistentObjectNamedLoom) {
    Loom* loom = Loom::Current();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(Loom::Current(), loom);
    EXPECT_EQ(loom->gameObject()->name(), "Loom");
    EXPECT_EQ(loom->gameObject()->sceneId(), 0) << "kept across scene loads";
}

TEST_F(LoomTest, QueuedActionsRunOnTheFirstFrameAtLeastTheirDelayLater) {
    const std::vector<float> delays = {0.0f, 0.1f, 0.5f, 1.25f};
    world().RunFrames(3);
    const float queuedAt = engine::Time::time();
    // -1 marks an action that has not run, which the fatal check below tells apart from any real
    // time.
    std::vector<float> ranAt(delays.size(), -1.0f);
    for (size_t i = 0; i < delays.size(); ++i)
        Loom::QueueOnMainThread([&ranAt, i] { ranAt[i] = engine::Time::time(); }, delays[i]);
    const float frame = 1.0f / 60.0f;
    // 120 frames of 1/60 second make 2 seconds, enough for the longest delay of 1.25.
    for (int n = 0; n < 120; ++n) world().RunFrame(frame);
    for (size_t i = 0; i < delays.size(); ++i) {
        ASSERT_GE(ranAt[i], 0.0f) << "delay " << delays[i];
        // The time must fall in a window one frame wide. A delay of 0.1 is six frames of 1/60,
        // right on a frame boundary where float rounding decides, hence the small tolerance on
        // both sides.
        EXPECT_GE(ranAt[i], queuedAt + delays[i] - 1e-4f) << "delay " << delays[i];
        EXPECT_LT(ranAt[i], queuedAt + delays[i] + frame + 1e-4f)
            << "delay " << delays[i] << " ran a frame late";
    }
}

TEST_F(LoomTest, AnActionQueuedWhileTheQueueRunsWaitsForTheNextFrame) {
    std::vector<std::string> order;
    Loom::QueueOnMainThread([&] {
        order.push_back("first");
        // Queuing from inside a running action must neither block nor extend the batch being run;
        // otherwise an action that queues itself again could keep a frame from ending.
        Loom::QueueOnMainThread([&] { order.push_back("queued inside"); });
    });
    world().RunFrame(1.0 / 60);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    world().RunFrame(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued inside"}));
}

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
    std::vector<int> ran;
    Loom::QueueOnMainThread([&] { ran.push_back(1); });
    Loom::QueueOnMainThread([] { throw std::runtime_error("action broke"); });
    Loom::QueueOnMainThread([&] { ran.push_back(3); });
    // An int is thrown to cover exceptions not derived from std::exception. It shares its delay
    // with the next action, so the delayed batch is shown to survive a failure too.
    Loom::QueueOnMainThread([] { throw 42; }, 0.01f);
    Loom::QueueOnMainThread([&] { ran.push_back(5); }, 0.01f);
    engine::LogCapture capture;
    world().RunFrames(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(capture.Contains("action broke"));
    EXPECT_EQ(capture.Count("[error] UBridge:Loom:"), 2);
}

TEST_F(LoomTest, ActionsQueuedFromOtherThreadsRunOnTheMainThread) {
    // Creates the instance on the main thread first, since the threads below would not create it.
    Loom::Current();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> onMain{0}, elsewhere{0};
    std::vector<std::thread> threads;
    // Four threads queue 100 actions each, half at once and half with a delay of 0.05, which gives
    // the 400 expected below. The actions refer to locals of this test, so they have to run before
    // it ends.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                Loom::QueueOnMainThread(
                    [&] { (std::this_thread::get_id() == mainThread ? onMain : elsewhere).fetch_add(1); },
                    i % 2 == 0 ? 0.0f : 0.05f);
        });
    for (auto& thread : threads) thread.join();
    world().RunFrames(10);
    EXPECT_EQ(onMain.load(), 400);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST_F(LoomTest, CallsFromOtherThreadsBeforeTheInstanceExistsWaitForTheMainThreadToCreateIt) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> onMain{0}, elsewhere{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                Loom::QueueOnMainThread(
                    [&] { (std::this_thread::get_id() == mainThread ? onMain : elsewhere).fetch_add(1); },
                    i % 2 == 0 ? 0.0f : 0.05f);
        });
    for (auto& thread : threads) thread.join();
    // No host thread made the scene object.
    EXPECT_EQ(engine::GameObject::Find("Loom"), nullptr);
    world().RunFrames(2);
    EXPECT_EQ(onMain.load() + elsewhere.load(), 0);

    // Asking on the main thread creates the object. The 200 actions queued earlier, 50 from each
    // of four threads, were kept until now and run in the following frames.
    ASSERT_NE(Loom::Current(), nullptr);
    world().RunFrames(10);
    EXPECT_EQ(onMain.load(), 200);
    EXPECT_EQ(elsewhere.load(), 0);
}

namespace {
// Waits (bounded) until the condition holds; background work has no engine clock to step.
template <class F>
bool Eventually(F condition) {
    // Up to 5000 sleeps of one millisecond bound the wait to about five seconds or somewhat more.
    // The condition is evaluated once again afterwards, so a success during the last sleep still
    // counts.
    for (int i = 0; i < 5000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}
}  // namespace

TEST_F(LoomTest, TheNinthRunAsyncWaitsUntilOneOfTheFirstEightFinishes) {
    // Each worker stops at the semaphore until a permit is released, so the test decides when a
    // worker finishes.
    std::counting_semaphore<16> gate(0);
    std::atomic<int> started{0};
    for (int i = 0; i < Loom::MaxThreads; ++i)
        Loom::RunAsync([&] {
            started.fetch_add(1);
            gate.acquire();
        });
    ASSERT_TRUE(Eventually([&] { return started.load() == 8; }));
    EXPECT_EQ(Loom::RunningWorkers(), 8);

    std::atomic<bool> ninthReturned{false}, ninthRan{false};
    // The ninth call blocks its caller, so it is made on a thread of its own; here it would hang
    // the test before the gate could be opened.
    std::thread caller([&] {
        Loom::RunAsync([&] { ninthRan = true; });
        ninthReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(ninthReturned.load()) << "eight workers are busy";
    EXPECT_FALSE(ninthRan.load());

    // One permit ends one worker. That frees a single place, which is enough for the ninth action
    // to run.
    gate.release(1);
    EXPECT_TRUE(Eventually([&] { return ninthRan.load(); }));
    caller.join();
    gate.release(7);
    // Waiting for zero workers keeps the semaphore and the atomics alive until no action can touch
    // them any more.
    EXPECT_TRUE(Eventually([] { return Loom::RunningWorkers() == 0; }));
}

TEST_F(LoomTest, CallersOnManyThreadsNeverRunMoreThanEightAtOnce) {
    Loom::Current();
    std::atomic<int> running{0}, most{0}, done{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 6; ++t)
        callers.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                Loom::RunAsync([&] {
                    int now = running.fetch_add(1) + 1;
                    int seen = most.load();
                    // Keeps the maximum without a lock. A failed exchange loads the current value
                    // into seen, so the loop ends when now is stored or when another thread has
                    // already stored at least as much.
                    while (now > seen && !most.compare_exchange_weak(seen, now)) {
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    running.fetch_sub(1);
                    done.fetch_add(1);
                });
        });
    for (auto& caller : callers) caller.join();
    ASSERT_TRUE(Eventually([&] { return done.load() == 60; }));
    EXPECT_LE(most.load(), Loom::MaxThreads);
    EXPECT_GE(most.load(), 2) << "the work did overlap";
    // An action counts itself as done before its worker has finished, so reaching 60 does not yet
    // mean that the workers are gone.
    EXPECT_TRUE(Eventually([] { return Loom::RunningWorkers() == 0; }));
}

TEST_F(LoomTest, AThrowingBackgroundActionStillFreesItsWorker) {
    std::atomic<bool> after{false};
    testsupport::ExpectLoggedError logged("a background action failed: background broke");
    Loom::RunAsync([] { throw std::runtime_error("background broke"); });
    // The count returns to zero only if the worker's place is given back on the path of an
    // exception as well.
    ASSERT_TRUE(Eventually([] { return Loom::RunningWorkers() == 0; }));
    Loom::RunAsync([&] { after = true; });
    EXPECT_TRUE(Eventually([&] { return after.load(); }));
}
