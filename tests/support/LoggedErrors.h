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

// While it lives, error lines matching `pattern` (a regular expression searched in the line) are expected:
// they are taken from the log, and when it goes without having seen one the test fails. `Need::Maybe`
// allows them without asking for one.
class ExpectLoggedError {
  public:
    enum class Need { AtLeastOne, Maybe };

    explicit ExpectLoggedError(std::string pattern, Need need = Need::AtLeastOne)
        : text_(std::move(pattern)), pattern_(text_), need_(need) {
        // The sink passes lines on to its own copy of the one before: worker threads may be writing
        // through it while previous_ is set here and handed back at the end.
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
