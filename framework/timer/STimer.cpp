/*
 * Keeps a list of timers on a persistent object and runs the due ones from the frame update.
 * Setting, replacing and removing work on the list at once, but a removed entry is only marked,
 * and RunDue erases it at the end of its pass. That lets callbacks change timers while the pass is
 * still going on.
 */
#include "framework/timer/STimer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
engine::Ref<STimer>& Instance() {
    static engine::Ref<STimer> instance;
    return instance;
}
}  // namespace

STimer* STimer::Current() {
    if (STimer* timer = Instance().get()) return timer;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("[STimer]");
    engine::Object::DontDestroyOnLoad(object);
    STimer* timer = object->AddComponent<STimer>();
    Instance() = timer;
    return timer;
}

uint64_t STimer::SetTimer(float interval, std::function<void()> callback, std::string key, int runCount) {
    STimer* timer = Current();
    if (!timer) {
        engine::Log::Error("STimer: no running engine; the timer \"" + key + "\" was not set");
        return 0;
    }
    // This check comes before the key lookup, so a call with no callback or a run count of 0
    // leaves an existing timer of that key untouched.
    if (!callback || runCount == 0) return 0;
    if (Entry* old = key.empty() ? nullptr : timer->Find(key)) old->removed = true;
    Entry entry;
    entry.id = timer->nextId_++;
    entry.key = std::move(key);
    // A negative interval becomes 0, which makes the timer due on each update, still once per
    // pass.
    entry.interval = std::max(interval, 0.0f);
    entry.due = engine::Time::unscaledTimeAsDouble() + entry.interval;
    entry.runsLeft = runCount < 0 ? Unlimited : runCount;
    entry.callback = std::move(callback);
    timer->timers_.push_back(std::move(entry));
    return timer->timers_.back().id;
}

bool STimer::HasTimer(std::string_view key) {
    STimer* timer = Instance().get();
    return timer && !key.empty() && timer->Find(key) != nullptr;
}

void STimer::RemoveTimer(std::string_view key) {
    STimer* timer = Instance().get();
    if (!timer || key.empty()) return;
    if (Entry* entry = timer->Find(key)) entry->removed = true;
}

int STimer::Count() {
    STimer* timer = Instance().get();
    if (!timer) return 0;
    return static_cast<int>(std::count_if(timer->timers_.begin(), timer->timers_.end(),
                                          [](const Entry& e) { return !e.removed; }));
}

STimer::Entry* STimer::Find(std::string_view key) {
    for (Entry& entry : timers_)
        if (!entry.removed && entry.key == key) return &entry;
    return nullptr;
}

void STimer::Update() {
    RunDue(engine::Time::unscaledTimeAsDouble());
}

void STimer::RunDue(double now) {
    // Callbacks may set or remove timers, which can grow the list: walk it by id, never by reference.
    std::vector<uint64_t> due;
    // Only ids due at the start are collected, so a timer set by a callback waits for a later
    // update even with interval 0.
    for (const Entry& entry : timers_)
        if (!entry.removed && entry.due <= now) due.push_back(entry.id);
    for (uint64_t id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id; });
        // An earlier callback in this same pass may have removed or replaced this timer.
        if (it == timers_.end() || it->removed) continue;
        // A frame longer than the interval runs the timer once, not once per missed interval.
        it->due += it->interval;
        // With interval 1, due 10 and now 10.3, the next run is 11, which keeps the rhythm; with
        // now 12.5, 11 is already past, so it becomes 13.5.
        if (it->due <= now) it->due = now + it->interval;
        // Unlimited is negative and skips the countdown. The last run is marked removed before its
        // callback, so the callback can set a new timer with the same key.
        if (it->runsLeft > 0 && --it->runsLeft == 0) it->removed = true;
        // The function is copied out because the callback may add timers, and a growing vector
        // would move the entry while it runs.
        std::function<void()> callback = it->callback;
        callback();
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Entry& e) { return e.removed; }),
                  timers_.end());
}
