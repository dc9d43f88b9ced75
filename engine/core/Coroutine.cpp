/*
 * Creates the wait records a coroutine leaves on its promise when it suspends, and logs exceptions
 * that escape a coroutine's body. Time and count waits capture their clock or counter at the call.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    // Rethrowing gives access to the exception's type; it is swallowed here, so it never reaches
    // whoever resumed the coroutine.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("coroutine stopped by an unknown exception");
    }
}

using Kind = CoroutineWait::Kind;
using coroutine_detail::WaitAwaiter;

WaitAwaiter WaitForSeconds(float seconds) {
    // Stores an absolute target: 0.5 seconds requested at 10.0 gives 10.5.
    return {{Kind::ScaledSeconds, 0, Time::timeAsDouble() + seconds, {}}};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{Kind::RealSeconds, 0, Time::unscaledTimeAsDouble() + seconds, {}}};
}
WaitAwaiter NextFrame() {
    return {{Kind::NextFrame, Time::frameCount(), 0, {}}};
}
WaitAwaiter WaitForFixedUpdate() {
    return {{Kind::FixedStep, Time::fixedStepCount(), 0, {}}};
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{Kind::Condition, 0, 0, std::move(condition)}};
}
WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {{Kind::Condition, 0, 0, [c = std::move(condition)] { return !c(); }}};
}

}  // namespace engine
