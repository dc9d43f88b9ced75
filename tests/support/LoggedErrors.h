#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Hands a line on to the sink that was in place before, or writes it to standard error as the log does.
inline void PassOn(const engine::Log::Sink& previous, engine::LogLevel level, std::string_view line) {
    if (previous) {
        previous(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", engine::Log::LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

// While it lives, an error line logged fails the running test: a fixture holds one, so a scene or prefab
// that logs a content error cannot pass unseen. Lines an `ExpectLoggedError` takes, and lines a
// `LogCapture` collects for the test to read, are not counted. Every line is still written as before.
class FailOnLoggedErrors {
  public:
    FailOnLoggedErrors() {
        // The sink passes lines on to its own copy of the one before: worker threads may be writing
        // through it while previous_ is set here and handed back at the end.
        previous_ = engine::Log::ChainSink([this](const engine::Log::Sink& before) {
            return [this, before](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error) {
                    std::lock_guard lock(mutex_);
                    errors_.emplace_back(line);
                }
                PassOn(before, level, line);
            };
        });
    }
    ~FailOnLoggedErrors() {
        engine::Log::SetSink(std::move(previous_));
        for (const std::string& error : errors_) ADD_FAILURE() << "an error was logged: " << error;
    }
    FailOnLoggedErrors(const FailOnLoggedErrors&) = delete;
    FailOnLoggedErrors& operator=(const FailOnLoggedErrors&) = delete;

  private:
    engine::Log::Sink previous_;
    std::mutex mutex_;  // lines may come from worker threads
    std::vector<std::string> errors_;
};

// While it lives, error lines matching `pattern` (a regular expression searched in the line) are expected:
// they are taken from the log, and when it goes without having seen one the test fails. `Need::Maybe`
// allows them without asking for one.
class ExpectLoggedError {
  public:
    enum class Need { AtLeastOne, Maybe };

    explicit ExpectLoggedError(std::string pattern, Need need = Need::AtLeastOne)
        : text_(std::move(pattern)), pattern_(text_), need_(need) {
        // As in FailOnLoggedErrors, the sink keeps its own copy of the one before.
        previous_ = engine::Log::ChainSink([this](const engine::Log::Sink& before) {
            return [this, before](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error &&
                    std::regex_search(line.begin(), line.end(), pattern_)) {
                    std::lock_guard lock(mutex_);
                    ++seen_;
                    return;
                }
                PassOn(before, level, line);
            };
        });
    }
    ~ExpectLoggedError() {
        engine::Log::SetSink(std::move(previous_));
        if (need_ == Need::AtLeastOne && seen_ == 0)
            ADD_FAILURE() << "expected an error matching \"" << text_ << "\"; none was logged";
    }
    ExpectLoggedError(const ExpectLoggedError&) = delete;
    ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;

    int seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    std::string text_;
    std::regex pattern_;
    Need need_;
    engine::Log::Sink previous_;
    mutable std::mutex mutex_;
    int seen_ = 0;
};

}  // namespace testsupport
