/*
 * Starts two independent timers at once and logs when each fires. With the default times the
 * coroutine's line comes at about 0.5 s and the delayed call's at about 1 s.
 */
#include "app/DemoSequence.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {
using namespace engine;

namespace {
std::string At(const char* what) {
    char line[128];
    std::snprintf(line, sizeof line, "demo: %s at t=%.2f (frame %llu)", what, Time::time(),
                  static_cast<unsigned long long>(Time::frameCount()));
    return line;
}
}  // namespace

void DemoSequence::Start() {
    StartCoroutine(Run());
    Invoke("Greet", invokeSeconds, [] { Log::Info(At("delayed call")); });
}

Coroutine DemoSequence::Run() {
    co_await WaitForSeconds(coroutineSeconds);
    Log::Info(At("coroutine resumed"));
}

}  // namespace app
