#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenSequence;
using SequencePtr = std::shared_ptr<TweenSequence>;

// A tween made of tweens and callbacks placed on one time line. A sequence plays with Linear ease by
// default; it has a delay, loops (restart or yoyo; incremental plays as restart), callbacks and a target
// like any tween.
//
// Placing: Append puts a tween at the current end, Join at the time of the last placed tween, Insert at
// a given time; intervals add empty time at the end or the front. Placed tweens count their own delay and
// loops (endless loops are refused and play once). A tween becomes part of the sequence when placed: it
// must be fresh (not yet played, not in another sequence), it no longer plays by itself, and it cannot be
// killed on its own. A sequence can be changed only until it first plays.
//
// Playing: items are shown in time order, so tweens of one value placed one after another hand over
// cleanly. Each placed tween reads its start values when the sequence first reaches it. A callback runs
// when the play head passes its time (on the way back of a yoyo too); callbacks at the very start run on
// the first step. An inner tween whose target is destroyed is dropped and the sequence plays on.
class TweenSequence : public Tween {
  public:
    // Prefer Tweens::Sequence(): it registers the sequence with the engine.
    TweenSequence();

    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    SequencePtr Prepend(TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atSeconds, TweenCallback callback);

  protected:
    void Render(float fraction, int completedLoops, bool backwards, bool fireCallbacks) override;
    void Rewind() override;
    void KillInner() override;
    void Abandon() override;
    void KillIfTargeting(uint64_t gameObjectId) override;

  private:
    struct Item {
        double at = 0;
        TweenPtr tween;          // empty for a callback
        TweenCallback callback;  // empty for a tween
    };

    bool CanChange(const char* operation) const;
    bool Accepts(const TweenPtr& tween) const;
    void Place(double at, TweenPtr tween);
    void PlaceCallback(double at, TweenCallback callback);
    void Shift(double seconds);
    void RenderTo(double time, bool fireCallbacks);
    void RenderForward(double from, double to, bool fireCallbacks, uint64_t epoch);
    void RenderBackward(double from, double to, bool fireCallbacks, uint64_t epoch);
    // Shows an inner tween at sequence time `time`, dropping it when its target is gone.
    void ShowItem(Item& item, double time, bool fireCallbacks);

    std::vector<Item> items_;  // sorted by time, placing order among equal times
    double lastPlaced_ = 0;
    // Sequence time last shown; below zero before the first step of a loop.
    double shownTime_ = -1;
};

}  // namespace engine::tween
