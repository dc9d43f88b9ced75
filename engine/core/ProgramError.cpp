#include "engine/core/ProgramError.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// -1: decided by the build and the environment; 0 or 1: set.
std::atomic<int> stoppingOverride{-1};

bool StoppingByDefault() {
#ifndef NDEBUG
    return true;
#else
    const char* setting = std::getenv("VOLKARAN_STOP_ON_PROGRAM_ERROR");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
#endif
}
}  // namespace

bool ProgramError::Stopping() {
    const int set = stoppingOverride.load();
    return set < 0 ? StoppingByDefault() : set == 1;
}

void ProgramError::SetStopping(bool stop) {
    stoppingOverride = stop ? 1 : 0;
}

bool ProgramError::Report(const char* condition, const char* message, const char* file, int line) {
    const std::string text = std::string("programmer error at ") + file + ":" + std::to_string(line) + ": " +
                             message + " (" + condition + " does not hold)";
    if (Stopping()) {
        // Straight to standard error: a test's log sink may not be read before the process ends.
        std::fprintf(stderr, "[error] %s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }
    Log::Error(text);
    return false;
}

}  // namespace engine
