#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// The publisher framework's main-loop timer. It counts unscaled time, so a paused game (time scale 0)
// does not pause it, and it calls back on the main thread from the frame update. One instance lives on
// the persistent object "[STimer]", created on first use while an engine World runs.
class STimer : public engine::Component {
  public:
    static constexpr int Unlimited = -1;

    // Calls `callback` every `interval` seconds of unscaled time, `runCount` times (Unlimited: until
    // removed). A timer with the `key` of an existing one replaces it; an empty key makes an anonymous
    // timer that only its run count ends. Answers the timer's id (0 when no World runs).
    static uint64_t SetTimer(float interval, std::function<void()> callback, std::string key = "",
                             int runCount = Unlimited);
    static bool HasTimer(std::string_view key);
    static void RemoveTimer(std::string_view key);
    // Timers pending right now (anonymous ones included).
    static int Count();

    // The instance, created on first use; nullptr when no World is running.
    static STimer* Current();

    void Update() override;

  private:
    struct Entry {
        uint64_t id = 0;
        std::string key;
        float interval = 0;
        double due = 0;  // unscaled time of the next run
        int runsLeft = Unlimited;
        std::function<void()> callback;
        bool removed = false;
    };

    Entry* Find(std::string_view key);
    void RunDue(double now);

    std::vector<Entry> timers_;
    uint64_t nextId_ = 1;
};
