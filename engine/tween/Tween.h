#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

// How a tween plays its loops: from the start again, back and forth, or each loop continuing from where
// the last one ended (the change added once per finished loop).
enum class LoopType { Restart, Yoyo, Incremental };

// The clock that advances a tween: the engine's scaled time (default; stops at time scale 0), the
// engine's unscaled time, or nothing but explicit calls (Tweens::ManualUpdate, Tween::Advance).
enum class UpdateClock { Scaled, Unscaled, Manual };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

// One running animation: a duration with an ease, a delay, loops and callbacks. Made by the Tweens
// factories, which start it at once; it ends itself (autokill) when it completes.
//
// Time: a tween first waits its delay, then plays. Its start values are read when it first plays (not
// when it is made). Elapsed() counts played time over all loops, without the delay.
//
// Ending: Kill() stops it where it is (OnComplete does not run, OnKill does); Complete() sends it to its
// end (OnComplete runs), after which it autokills (OnKill runs). A tween whose target (SetTarget) is
// destroyed is killed without completing and never touches the target again. After a kill every
// callback is released, so callbacks may hold the tween's own pointer without leaking it.
//
// Callbacks may create, kill, complete or restart tweens (this one included) at any time. OnKill also
// runs when the target dies, which may be in the middle of a scene unload: a callback that reaches other
// scene objects should hold Ref handles to them, not raw pointers.
//
// The fluent setters answer the same tween, so calls chain: Tweens::Move(...)->SetEase(...)->SetDelay(1).
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    // Seconds to wait before the first play (and again after Restart).
    TweenPtr SetDelay(float seconds);
    // `loops` plays in all (0 and 1 both mean once), -1 for endless loops.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value counts from the start value (a move "by" instead of "to").
    TweenPtr SetRelative(bool relative = true);
    TweenPtr SetUpdate(UpdateClock clock);
    // The object the tween animates: when it is destroyed (or marked for destruction) the tween is killed.
    // A GameObject or any of its components (a Transform, say) may be the target.
    TweenPtr SetTarget(Object* target);
    TweenPtr SetId(std::string id);
    // With false the tween stays alive after completing (so it can be restarted) until killed.
    TweenPtr SetAutoKill(bool autoKill);

    // Each callback replaces the previous one of its kind; nullptr clears it.
    TweenPtr OnStart(TweenCallback callback);         // once, when it first plays (after the delay)
    TweenPtr OnUpdate(TweenCallback callback);        // after every step that moved it
    TweenPtr OnStepComplete(TweenCallback callback);  // at the end of every loop, the last one included
    TweenPtr OnComplete(TweenCallback callback);      // when the last loop ends
    TweenPtr OnKill(TweenCallback callback);          // when it is killed (autokill included)

    // Stops the tween for good; with `complete` it is first sent to its end. No effect once dead, and
    // none on a tween inside a sequence (the sequence controls it).
    void Kill(bool complete = false);
    // Sends the tween to its end: end values are set, callbacks on the way (sequence callbacks, step
    // completions) and OnComplete run. No effect on endless loops.
    void Complete();
    void Pause();
    void Play();
    // Rewinds to the start values and plays again from the delay; no effect once dead.
    void Restart();
    // Moves to `elapsed` seconds of play (the delay counts as done), over all loops. Going forward runs the
    // callbacks passed on the way; going back runs none. The playing state is not changed.
    void Goto(float elapsed);
    // Advances by `seconds` as its clock would (the delay first). What ManualUpdate does per tween, and
    // what code with its own clock calls.
    void Advance(float seconds);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // True once it is part of a sequence, which then plays it.
    bool IsNested() const { return nested_; }
    // Played seconds over all loops, without the delay.
    float Elapsed() const { return static_cast<float>(position_); }
    // One loop, in seconds.
    float Duration() const { return static_cast<float>(duration_); }
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    int CompletedLoops() const;
    Ease ease() const { return ease_; }
    UpdateClock clock() const { return clock_; }
    bool IsRelative() const { return relative_; }
    const std::string& id() const { return id_; }
    // The target; nullptr when none was set or it is gone.
    Object* target() const { return target_.get(); }
    bool HasTarget() const { return hasTarget_; }
    // False once the target is destroyed or marked for destruction; true without a target.
    bool TargetAlive() const;

  protected:
    Tween(double duration, Ease defaultEase);

    // Reads the start values, once, when the tween first plays.
    virtual void Startup() {}
    // Shows the tween at `fraction` (0..1) of loop `completedLoops`; `backwards` on the way back of a yoyo.
    virtual void Render(float fraction, int completedLoops, bool backwards, bool fireCallbacks) = 0;
    // Puts inner tweens back to their start before a restart loop (sequences); no callbacks.
    virtual void Rewind() {}
    // Kills inner tweens (sequences) when this one is killed.
    virtual void KillInner() {}
    // Drops everything without callbacks (engine shutdown).
    virtual void Abandon();
    // Kills this tween (or inner ones) when it animates the object with this instance id.
    virtual void KillIfTargeting(uint64_t gameObjectId);

    // True when the tween was killed or sent elsewhere since the step that read `epoch` began.
    bool Interrupted(uint64_t epoch) const { return !active_ || epoch != epoch_; }
    uint64_t epoch() const { return epoch_; }
    bool started() const { return started_; }
    void SetDurationInternal(double duration) { duration_ = duration; }
    double FullDurationD() const;
    // Delay plus all loops: the time the tween takes inside a sequence.
    double SpanInSequence() const { return delay_ + FullDurationD(); }
    // Plays the tween at `time` seconds from its start inside a sequence (its delay included).
    void GotoInSequence(double time, bool fireCallbacks);
    void MarkNested() { nested_ = true; }
    // Kill without the nested check (a sequence killing its inner tweens).
    void KillInternal();
    // Calls a callback slot so that the callback may replace or clear itself, or kill the tween.
    void Fire(TweenCallback& slot);

  private:
    friend class TweenModule;
    friend class TweenSequence;

    void GotoPosition(double to, bool fireCallbacks);
    void RenderAt(double position, bool fireCallbacks);
    void RenderLoopEnd(int loop, bool fireCallbacks);
    int LoopAt(double position) const;
    void ClearCallbacks();

    double duration_ = 0;
    double delay_ = 0;
    double delayElapsed_ = 0;
    double position_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    UpdateClock clock_ = UpdateClock::Scaled;
    bool relative_ = false;
    bool autoKill_ = true;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool nested_ = false;
    bool hasTarget_ = false;
    uint64_t epoch_ = 0;
    Ref<Object> target_;
    Ref<GameObject> targetObject_;
    uint64_t targetObjectId_ = 0;
    std::string id_;
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine::tween
