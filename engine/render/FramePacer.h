#pragma once
#include <chrono>

namespace engine {

// Keeps the frame rate at the display's refresh when presenting waits for it (vsync), and at a
// fixed cap (60 fps) when it does not, without busy-waiting through the whole frame.
class FramePacer {
  public:
    // `vsync`: presenting already waits; `refreshHz`: the display rate; `capHz`: the rate without vsync.
    FramePacer(bool vsync, int refreshHz, double capHz = 60.0);
    // Waits until the next frame is due and answers the real seconds since the previous call.
    double NextFrame();
    double interval() const { return interval_; }

  private:
    using Clock = std::chrono::steady_clock;
    bool vsync_;
    double interval_;
    Clock::time_point last_;
    bool started_ = false;
};

}  // namespace engine
