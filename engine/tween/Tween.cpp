/*
 * Turns elapsed seconds into a position over all loops, then into a loop number and a fraction for
 * the subclass's Render. Advance, Goto, Restart, Complete and a parent sequence all end up in
 * GotoPosition, which starts the tween on first use, ends the loops passed, renders, fires
 * callbacks and autokills. Callbacks can re-enter this code, so moves and kills raise epoch_, and
 * a step that finds its epoch stale returns at once. The fluent setters use shared_from_this, so a
 * shared_ptr must already own the tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine::tween {

namespace {
// A Goto far ahead on a short looping tween reports at most this many loop ends.
constexpr int kMaxLoopEndsPerStep = 1000;
}  // namespace

Tween::Tween(double duration, Ease defaultEase) : duration_(std::max(0.0, duration)), ease_(defaultEase) {}

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Leaves loops_ at either -1 or at least 1, which LoopAt and FullDurationD rely on.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (started_)
        Log::Warning("tween: SetRelative after the tween started has no effect");
    else
        relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(UpdateClock clock) {
    clock_ = clock;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    hasTarget_ = target != nullptr;
    target_ = Ref<Object>(target);
    GameObject* object = dynamic_cast<GameObject*>(target);
    if (!object)
        if (auto* component = dynamic_cast<Component*>(target)) object = component->gameObject();
    // TargetAlive watches the owning GameObject and KillIfTargeting compares its id. A target that
    // is neither a GameObject nor a Component leaves this empty, so the next Advance kills the
    // tween.
    targetObject_ = Ref<GameObject>(object);
    targetObjectId_ = object ? object->GetInstanceID() : 0;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return shared_from_this();
}

bool Tween::TargetAlive() const {
    if (!hasTarget_) return true;
    if (!target_.get()) return false;
    GameObject* object = targetObject_.get();
    return object && !object->IsDestroying();
}

int Tween::CompletedLoops() const {
    // LoopAt stops at the last loop's index, so a finished tween of 3 loops would answer 2 without
    // this case.
    if (complete_) return loops_ < 0 ? 0 : loops_;
    return LoopAt(position_);
}

double Tween::FullDurationD() const {
    // Tested before the endless case: an endless tween of zero length has an end at 0 and
    // completes on its first step.
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (nested_) {
        Log::Warning("tween: a tween inside a sequence is played by its sequence; kill the sequence instead");
        return;
    }
    TweenPtr keepAlive = weak_from_this().lock();  // a callback may drop the last outside reference
    if (complete) Complete();
    KillInternal();
}

void Tween::KillInternal() {
    if (!active_) return;
    // Cleared before any callback runs, so a kill from inside OnKill returns at the top. The
    // raised epoch stops a GotoPosition still on the stack.
    active_ = false;
    playing_ = false;
    ++epoch_;
    KillInner();
    // Taken out first because ClearCallbacks empties every slot; it runs last, when the tween is
    // already dead.
    TweenCallback onKill = std::move(onKill_);
    ClearCallbacks();
    if (onKill) onKill();
}

void Tween::Abandon() {
    active_ = false;
    playing_ = false;
    ++epoch_;
    ClearCallbacks();
}

void Tween::KillIfTargeting(uint64_t gameObjectId) {
    if (active_ && hasTarget_ && targetObjectId_ == gameObjectId) KillInternal();
}

void Tween::ClearCallbacks() {
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onStepComplete_ = nullptr;
    onComplete_ = nullptr;
    onKill_ = nullptr;
}

void Tween::Fire(TweenCallback& slot) {
    if (!slot) return;
    // Runs from a local, so assigning the slot or killing the tween does not destroy the function
    // while it executes. The slot is empty meanwhile, so a nested step does not call it again.
    TweenCallback callback = std::move(slot);
    slot = nullptr;
    callback();
    // Put it back unless the callback set a new one or the tween died meanwhile.
    if (active_ && !slot) slot = std::move(callback);
}

void Tween::Complete() {
    if (!active_) return;
    if (nested_) {
        Log::Warning(
            "tween: a tween inside a sequence is played by its sequence; complete the sequence instead");
        return;
    }
    if (loops_ < 0 && duration_ > 0) return;  // endless loops have no end to go to
    TweenPtr keepAlive = weak_from_this().lock();
    if (!TargetAlive()) return KillInternal();
    delayElapsed_ = delay_;
    if (!complete_) GotoPosition(FullDurationD(), true);
}

void Tween::Pause() {
    playing_ = false;
}

void Tween::Play() {
    if (active_) playing_ = true;
}

void Tween::Restart() {
    if (!active_ || nested_) return;
    TweenPtr keepAlive = weak_from_this().lock();
    if (!TargetAlive()) return KillInternal();
    delayElapsed_ = 0;
    playing_ = true;
    if (started_) GotoPosition(0, false);
    // GotoPosition clears the flag only when the position is below the full duration, which never
    // holds for a zero-length tween; left set, it would make Advance return early.
    complete_ = false;
}

void Tween::Goto(float elapsed) {
    if (!active_ || nested_) return;
    TweenPtr keepAlive = weak_from_this().lock();
    if (!TargetAlive()) return KillInternal();
    delayElapsed_ = delay_;
    const double to = std::max(0.0, static_cast<double>(elapsed));
    GotoPosition(to, to >= position_);
}

void Tween::Advance(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!active_ || nested_ || !playing_ || complete_ || !(seconds > 0)) return;
    TweenPtr keepAlive = weak_from_this().lock();
    if (!TargetAlive()) return KillInternal();
    double dt = seconds;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay is played in the same step: with a delay of 1, 0.9 already waited
        // and a step of 0.25, about 0.15 is played.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    GotoPosition(position_ + dt, true);
}

void Tween::GotoInSequence(double time, bool fireCallbacks) {
    if (!active_) return;
    const double played = time - delay_;
    if (played < 0) {
        // Back inside the delay, a tween that has played returns silently to its start. One that
        // has not is left alone, so Startup does not read start values early.
        if (started_ && position_ > 0) GotoPosition(0, false);
        return;
    }
    GotoPosition(played, fireCallbacks);
}

int Tween::LoopAt(double position) const {
    if (duration_ <= 0) return 0;
    double loop = std::floor(position / duration_);
    // The exact end belongs to the last loop, not to a next one: with duration 2 and 3 loops,
    // position 6 gives 3, capped to 2, and RenderAt gets (6 - 4) / 2 = 1. For endless loops only
    // the clamp below keeps the int conversion in range.
    if (loops_ > 0) loop = std::min(loop, static_cast<double>(loops_ - 1));
    return static_cast<int>(std::clamp(loop, 0.0, 1e9));
}

void Tween::RenderAt(double position, bool fireCallbacks) {
    const int loop = LoopAt(position);
    double fraction = duration_ > 0 ? std::clamp((position - loop * duration_) / duration_, 0.0, 1.0) : 1.0;
    // Odd yoyo loops run in reverse: with duration 2, position 2.5 is loop 1 at 0.25, shown as
    // 0.75.
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    if (backwards) fraction = 1 - fraction;
    Render(static_cast<float>(fraction), loop, backwards, fireCallbacks);
}

void Tween::RenderLoopEnd(int loop, bool fireCallbacks) {
    // RenderAt cannot show this moment for a loop before the last, since that position already
    // counts as the next loop's start.
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Render(backwards ? 0.0f : 1.0f, loop, backwards, fireCallbacks);
}

void Tween::GotoPosition(double to, bool fireCallbacks) {
    const uint64_t epoch = ++epoch_;
    if (!started_) {
        // Set before Startup and OnStart, so a callback that moves the tween does not start it a
        // second time.
        started_ = true;
        Startup();
        if (fireCallbacks) {
            Fire(onStart_);
            if (Interrupted(epoch)) return;
        }
    }
    const double full = FullDurationD();
    to = std::clamp(to, 0.0, full);
    const int fromLoop = LoopAt(position_);
    const int toLoop = LoopAt(to);
    // Direction and starting loop must be taken before position_ is overwritten. Callbacks below
    // already see the destination as Elapsed().
    const bool back = to < position_;
    position_ = to;
    if (to < full) complete_ = false;

    // With duration 2, a step from 0.5 to 4.5 ends loops 0 and 1 here, then RenderAt shows loop 2
    // at 0.25.
    if (toLoop > fromLoop) {
        // Finish each loop passed on the way, so loop ends and sequence callbacks are seen in every loop.
        for (int loop = std::max(fromLoop, toLoop - kMaxLoopEndsPerStep); loop < toLoop; ++loop) {
            RenderLoopEnd(loop, fireCallbacks);
            if (Interrupted(epoch)) return;
            if (fireCallbacks) {
                Fire(onStepComplete_);
                if (Interrupted(epoch)) return;
            }
            if (loopType_ != LoopType::Yoyo) Rewind();
        }
    } else if (back && (toLoop < fromLoop || loopType_ != LoopType::Yoyo)) {
        Rewind();
    }
    // Going back, Render gets no permission to fire callbacks, though OnUpdate below still follows
    // the caller's flag.
    RenderAt(to, fireCallbacks && !back);
    if (Interrupted(epoch)) return;
    if (fireCallbacks) {
        Fire(onUpdate_);
        if (Interrupted(epoch)) return;
    }
    // The last loop's end is reported here, because LoopAt never moves past that loop and the loop
    // above cannot see it. Nested tweens are not autokilled, so their sequence can play them
    // again.
    if (to >= full && !complete_) {
        complete_ = true;
        if (fireCallbacks) {
            Fire(onStepComplete_);
            if (Interrupted(epoch)) return;
            Fire(onComplete_);
            if (Interrupted(epoch)) return;
        }
        if (autoKill_ && !nested_) KillInternal();
    }
}

}  // namespace engine::tween
