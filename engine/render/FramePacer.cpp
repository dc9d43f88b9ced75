#include "engine/render/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(bool vsync, int refreshHz, double capHz)
    : vsync_(vsync), interval_(vsync && refreshHz > 0 ? 1.0 / refreshHz : 1.0 / capHz) {}

double FramePacer::NextFrame() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return interval_;
    }
    // With vsync the present call already waited; only a display that does not honour it (a virtual
    // one) leaves frames short, and those are stretched to most of the interval.
    double target = vsync_ ? interval_ * 0.9 : interval_;
    auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(target));
    if (now < due) {
        auto coarse = due - std::chrono::milliseconds(1);
        if (now < coarse) std::this_thread::sleep_until(coarse);
        while (Clock::now() < due) std::this_thread::yield();
        now = Clock::now();
    }
    double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace engine
