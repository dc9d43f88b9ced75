/*
 * Splits elapsed time into back-to-back phases; the total runs to the last mark, not to the
 * present moment.
 */
#include "engine/core/PhaseTimer.h"

namespace engine {

void PhaseTimer::Mark(std::string name) {
    Clock::time_point now = Clock::now();
    phases_.push_back({std::move(name), std::chrono::duration<double, std::milli>(now - last_).count()});
    last_ = now;
}

double PhaseTimer::TotalMs() const {
    return std::chrono::duration<double, std::milli>(last_ - start_).count();
}

}  // namespace engine
