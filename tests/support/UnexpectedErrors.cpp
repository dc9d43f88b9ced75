// Every test of every binary fails when it logs an error line nobody asked for: bad input a test feeds on
// purpose is declared with an ExpectLoggedError (or read back through a LogCapture), so a line that slips
// past both is a fault the test would otherwise hide. Only lines written while a test runs are watched.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

namespace {

class UnexpectedErrors : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        previous_ = engine::Log::ChainSink([](const engine::Log::Sink& before) {
            return [before](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error)
                    ADD_FAILURE() << "an error was logged that the test does not expect: " << line;
                testsupport::PassOn(before, level, line);
            };
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Log::SetSink(std::move(previous_)); }

  private:
    engine::Log::Sink previous_;
};

[[maybe_unused]] const bool kWatching = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrors);
    return true;
}();

}  // namespace
