#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

namespace {

// A server's worker thread logs while a test's expectations come and go (a request line written after the
// answer reached the test). Ending an expectation must hand its lines back to the sink before it without a
// race on that sink, and lose none of them.
TEST(LoggedErrors, ExpectationsEndWhileAnotherThreadLogsAndEveryLineIsPassedOn) {
    engine::LogCapture capture;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            engine::Log::Info("worker line");
            written.fetch_add(1, std::memory_order_relaxed);
        }
    });
    while (written.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
    for (int round = 0; round < 200; ++round) {
        testsupport::ExpectLoggedError expected("never logged", testsupport::ExpectLoggedError::Need::Maybe);
        std::this_thread::yield();
    }
    stop = true;
    worker.join();
    EXPECT_GT(written.load(), 0);
    EXPECT_EQ(capture.Count("[info] worker line"), written.load());
}

}  // namespace
