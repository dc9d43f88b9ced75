#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Component.h"

namespace sdk::bridge {

// Runs actions on the engine's main thread, at once on the next frame or after a delay of engine
// time, and runs background actions on at most MaxThreads workers. Host callbacks arrive on other
// threads and move their work here. One instance lives on the persistent object "Loom".
class Loom : public engine::Component {
  public:
    static constexpr int MaxThreads = 8;

    struct DelayedQueueItem {
        float Time = 0;  // engine time at which the action is due
        std::function<void()> Action;
        bool stamped = true;  // false until the main thread has turned the delay into a due time
        float delay = 0;
    };

    // The instance, created on first use on the main thread while the engine runs; nullptr when no world
    // is running, or on another thread before the main thread created it.
    static Loom* Current();
    // From another thread before the instance exists, the action is held until the main thread creates it.
    static void QueueOnMainThread(std::function<void()> action);
    // With time > 0 the action runs on the first frame at least `time` seconds of engine time later.
    static void QueueOnMainThread(std::function<void()> action, float time);
    // Runs the action on a background worker; waits while MaxThreads workers are busy.
    static void RunAsync(std::function<void()> action);
    // Workers running (or admitted to run) right now.
    static int RunningWorkers() { return _numThreads.load(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Enqueue(std::function<void()> action, float time);
    void RunImmediate();
    void RunDue();
    static void RunGuarded(const std::function<void()>& action, const char* what);
    static void Admit();

    static inline std::atomic<int> _numThreads{0};
    static inline std::atomic<Loom*> _current{nullptr};
    static inline std::atomic<bool> _initialized{false};

    std::thread::id mainThread_;
    std::mutex actionsLock_;
    std::mutex delayedLock_;
    std::vector<std::function<void()>> _actions;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<std::function<void()>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace sdk::bridge
