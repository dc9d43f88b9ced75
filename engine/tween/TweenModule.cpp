/*
 * Keeps the list of tweens that play by themselves and steps, kills or completes them as a group.
 * Nearly every operation goes through ForEachLive, which lets callbacks add or kill tweens during
 * a pass and removes dead or nested ones once the outermost pass ends. There is one module per
 * World, created on first use through Current.
 */
#include "engine/tween/TweenModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::tween {

TweenModule::~TweenModule() {
    Shutdown();
}

TweenModule& TweenModule::Current() {
    World& world = World::Current();
    if (auto* module = world.GetModule<TweenModule>()) return *module;
    return *world.AddModule<TweenModule>();
}

void TweenModule::Add(TweenPtr tween) {
    if (tween && tween->IsActive() && !tween->IsNested()) tweens_.push_back(std::move(tween));
}

// Calls f on every live tween that plays by itself, tolerating tweens added, killed or completed by f.
// Tweens added meanwhile are left for the next pass.
template <class F>
int TweenModule::ForEachLive(F&& f) {
    int affected = 0;
    ++stepping_;
    // The count is fixed up front and elements are reached by index, because f may add tweens and
    // reallocate the vector. Entries are not erased during a pass, so t stays valid even if f
    // kills it.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (t->IsActive() && !t->IsNested() && f(*t)) ++affected;
    }
    // Passes can nest when a callback calls KillAll, say; compacting in an inner one would shift
    // the indices the outer one is using.
    if (--stepping_ == 0) Compact();
    return affected;
}

void TweenModule::UpdateTweens() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    ForEachLive([&](Tween& t) {
        switch (t.clock()) {
            case UpdateClock::Scaled:
                t.Advance(scaled);
                break;
            case UpdateClock::Unscaled:
                t.Advance(unscaled);
                break;
            case UpdateClock::Manual:
                // Advance is not called for manual tweens here, so a dead target has to be noticed
                // separately.
                if (!t.TargetAlive()) t.KillInternal();
                break;
        }
        // The count of affected tweens is not used by this caller.
        return false;
    });
}

void TweenModule::ManualUpdate(float seconds) {
    ForEachLive([&](Tween& t) {
        if (t.clock() == UpdateClock::Manual) t.Advance(seconds);
        return false;
    });
}

void TweenModule::OnObjectDestroyed(GameObject& object) {
    const uint64_t id = object.GetInstanceID();
    ForEachLive([&](Tween& t) {
        t.KillIfTargeting(id);
        return false;
    });
}

void TweenModule::Shutdown() {
    // The list is emptied first, so destructors of captured callback state that reach this module
    // find no tweens. Abandon runs no OnKill.
    std::vector<TweenPtr> tweens = std::move(tweens_);
    tweens_.clear();
    for (TweenPtr& t : tweens) t->Abandon();
}

int TweenModule::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachLive([&](Tween& t) {
        if (!t.HasTarget() || t.target() != target) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenModule::KillAll(bool complete) {
    return ForEachLive([&](Tween& t) {
        t.Kill(complete);
        return true;
    });
}

int TweenModule::CompleteAll() {
    return ForEachLive([&](Tween& t) {
        // Endless tweens with a length are skipped because Complete does nothing for them, which
        // keeps the returned count true.
        if (t.IsComplete() || (t.Loops() < 0 && t.Duration() > 0)) return false;
        t.Complete();
        return true;
    });
}

int TweenModule::KillById(std::string_view id, bool complete) {
    return ForEachLive([&](Tween& t) {
        if (t.id() != id) return false;
        t.Kill(complete);
        return true;
    });
}

bool TweenModule::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
        return t->IsActive() && !t->IsNested() && t->HasTarget() && t->target() == target && t->TargetAlive();
    });
}

int TweenModule::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return t->IsActive() && !t->IsNested(); }));
}

void TweenModule::Compact() {
    // A tween added to a sequence after registration leaves the list here, since its sequence now
    // plays it.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

}  // namespace engine::tween
