#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Wall-clock marks of the phases of a run (start-up: options, window, modules, scene, first frame),
// measured from the timer's start, for the start-up benchmark.
class PhaseTimer {
  public:
    using Clock = std::chrono::steady_clock;

    struct Phase {
        std::string name;
        double ms = 0;  // time spent in this phase
    };

    PhaseTimer() : start_(Clock::now()), last_(start_) {}

    // Closes the phase that has run since the previous mark (or the start) under `name`.
    void Mark(std::string name);
    double TotalMs() const;
    const std::vector<Phase>& phases() const { return phases_; }

  private:
    Clock::time_point start_, last_;
    std::vector<Phase> phases_;
};

}  // namespace engine
