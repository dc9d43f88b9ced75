#include "sdk/bridge/Loom.h"

#include <chrono>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/WorkerPool.h"

namespace sdk::bridge {
namespace {

WorkerPool& Workers() {
    static WorkerPool pool(Loom::MaxThreads);
    return pool;
}

// The thread that runs main(): namespace-scope objects are initialised there, before main starts. The scene
// object "Loom" belongs to the engine, so only this thread may create it.
const std::thread::id kMainThread = std::this_thread::get_id();

bool OnMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

// Actions queued on other threads before the instance exists; the instance takes them when it wakes.
struct HeldActions {
    std::mutex mutex;
    std::vector<std::pair<std::function<void()>, float>> actions;
};

HeldActions& Held() {
    static HeldActions held;
    return held;
}

}  // namespace

Loom* Loom::Current() {
    if (Loom* loom = _current.load()) return loom;
    if (!OnMainThread() || _initialized.load() || !engine::World::HasCurrent()) return _current.load();
    _initialized = true;
    engine::GameObject* object = engine::GameObject::Create("Loom");
    Loom* loom = object->AddComponent<Loom>();
    _current = loom;
    engine::Object::DontDestroyOnLoad(object);
    return loom;
}

void Loom::Awake() {
    mainThread_ = std::this_thread::get_id();
    // Under the lock of the held actions, so that no other thread can hold one after they were taken.
    HeldActions& held = Held();
    std::lock_guard lock(held.mutex);
    _current = this;
    _initialized = true;
    for (auto& [action, time] : held.actions) Enqueue(std::move(action), time);
    held.actions.clear();
}

void Loom::OnDestroy() {
    Loom* self = this;
    if (_current.compare_exchange_strong(self, nullptr)) _initialized = false;
}

void Loom::QueueOnMainThread(std::function<void()> action) {
    QueueOnMainThread(std::move(action), 0.0f);
}

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    if (!OnMainThread()) {
        HeldActions& held = Held();
        std::unique_lock lock(held.mutex);
        Loom* loom = _current.load();
        if (loom == nullptr) {
            held.actions.emplace_back(std::move(action), time);
            return;
        }
        lock.unlock();
        loom->Enqueue(std::move(action), time);
        return;
    }
    Loom* loom = Current();
    if (!loom) {
        SdkLog::LogError(ForceLog{}, "Loom: no running engine to queue an action on; it was dropped");
        return;
    }
    loom->Enqueue(std::move(action), time);
}

void Loom::Enqueue(std::function<void()> action, float time) {
    if (time == 0.0f) {
        std::lock_guard lock(actionsLock_);
        _actions.push_back(std::move(action));
        return;
    }
    DelayedQueueItem item;
    item.Action = std::move(action);
    // The engine clock belongs to the main thread; a delay asked for elsewhere is turned into a due
    // time when the main thread next looks at the queue.
    if (std::this_thread::get_id() == mainThread_) {
        item.Time = engine::Time::time() + time;
    } else {
        item.stamped = false;
        item.delay = time;
    }
    std::lock_guard lock(delayedLock_);
    _delayed.push_back(std::move(item));
}

void Loom::Update() {
    RunImmediate();
    RunDue();
}

void Loom::RunGuarded(const std::function<void()>& action, const char* what) {
    // A failing action is reported and the rest of the batch still runs.
    try {
        action();
    } catch (const std::exception& e) {
        SdkLog::LogError(ForceLog{}, "Loom: ", what, " failed: ", e.what());
    } catch (...) {
        SdkLog::LogError(ForceLog{}, "Loom: ", what, " failed");
    }
}

void Loom::RunImmediate() {
    {
        std::lock_guard lock(actionsLock_);
        _currentActions.clear();
        _currentActions.swap(_actions);
    }
    for (const auto& action : _currentActions) RunGuarded(action, "a queued action");
    _currentActions.clear();
}

void Loom::RunDue() {
    const float now = engine::Time::time();
    {
        std::lock_guard lock(delayedLock_);
        _currentDelayed.clear();
        std::vector<DelayedQueueItem> waiting;
        for (auto& item : _delayed) {
            if (!item.stamped) {
                item.Time = now + item.delay;
                item.stamped = true;
            }
            if (item.Time <= now)
                _currentDelayed.push_back(std::move(item));
            else
                waiting.push_back(std::move(item));
        }
        _delayed.swap(waiting);
    }
    for (const auto& item : _currentDelayed) RunGuarded(item.Action, "a delayed action");
    _currentDelayed.clear();
}

void Loom::Admit() {
    // Compare-and-swap, so that callers on several threads can never admit more than MaxThreads.
    for (;;) {
        int running = _numThreads.load();
        if (running < MaxThreads && _numThreads.compare_exchange_weak(running, running + 1)) return;
        if (running >= MaxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Loom::RunAsync(std::function<void()> action) {
    Current();
    Admit();
    Workers().Submit([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            SdkLog::LogError(ForceLog{}, "Loom: a background action failed: ", e.what());
        } catch (...) {
            SdkLog::LogError(ForceLog{}, "Loom: a background action failed");
        }
        _numThreads.fetch_sub(1);
    });
}

}  // namespace sdk::bridge
