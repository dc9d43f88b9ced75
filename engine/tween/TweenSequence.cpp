/*
 * Builds a time line of tweens and callbacks and plays it as one tween. Place and PlaceCallback
 * keep items_ sorted by time and stretch the duration, until the sequence starts and CanChange
 * refuses further edits. During play, Render turns the eased fraction into a sequence time, and
 * RenderTo compares it with shownTime_ to walk the items forwards or backwards. A callback may
 * kill the sequence in the middle of a walk, so the loops check for that after each item they run.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {

TweenSequence::TweenSequence() : Tween(0, Ease::Linear) {}

SequencePtr TweenSequence::Append(TweenPtr tween) {
    Place(duration_, std::move(tween));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

// lastPlaced_ begins at 0, and callbacks and AppendInterval leave it alone, so a Join after
// AppendCallback still lines up with the last tween placed.
SequencePtr TweenSequence::Join(TweenPtr tween) {
    Place(lastPlaced_, std::move(tween));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::Insert(float atSeconds, TweenPtr tween) {
    Place(std::max(0.0f, atSeconds), std::move(tween));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::Prepend(TweenPtr tween) {
    // Both checks come before Shift, so a refused tween does not move the items already placed.
    if (CanChange("Prepend") && Accepts(tween)) {
        Shift(tween->SpanInSequence());
        Place(0, std::move(tween));
    }
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::AppendInterval(float seconds) {
    if (CanChange("AppendInterval")) SetDurationInternal(duration_ + std::max(0.0f, seconds));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::PrependInterval(float seconds) {
    if (CanChange("PrependInterval")) Shift(std::max(0.0f, seconds));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::AppendCallback(TweenCallback callback) {
    PlaceCallback(duration_, std::move(callback));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

SequencePtr TweenSequence::InsertCallback(float atSeconds, TweenCallback callback) {
    PlaceCallback(std::max(0.0f, atSeconds), std::move(callback));
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

bool TweenSequence::CanChange(const char* operation) const {
    if (!started() && IsActive()) return true;
    Log::Error(std::string("tween sequence: ") + operation +
               " after the sequence started (or died) is ignored");
    return false;
}

bool TweenSequence::Accepts(const TweenPtr& tween) const {
    // The null test has to come first because the later ones read the tween.
    const char* problem = nullptr;
    if (!tween)
        problem = "no tween given";
    else if (tween.get() == this)
        problem = "a sequence cannot hold itself";
    else if (!tween->IsActive())
        problem = "the tween is dead";
    else if (tween->IsNested())
        problem = "the tween is already in a sequence";
    else if (tween->started_)
        problem = "the tween has already played";
    if (!problem) return true;
    Log::Error(std::string("tween sequence: cannot place a tween: ") + problem);
    return false;
}

void TweenSequence::Place(double at, TweenPtr tween) {
    if (!CanChange("placing a tween") || !Accepts(tween)) return;
    if (tween->loops_ < 0) {
        Log::Warning("tween sequence: a tween with endless loops plays once inside a sequence");
        tween->loops_ = 1;
    }
    tween->MarkNested();
    const double end = at + tween->SpanInSequence();
    // upper_bound finds the spot behind items of the same time: with items at 0, 1, 1 and 2, a new
    // one at 1 gets index 3.
    auto where =
        std::upper_bound(items_.begin(), items_.end(), at, [](double t, const Item& i) { return t < i.at; });
    items_.insert(where, Item{at, std::move(tween), {}});
    lastPlaced_ = at;
    // Only a later end lengthens the sequence: at 2, a span of 1.5 turns a length of 3 into 3.5,
    // while a span of 0.5 leaves it at 3.
    SetDurationInternal(std::max(duration_, end));
}

void TweenSequence::PlaceCallback(double at, TweenCallback callback) {
    if (!CanChange("placing a callback")) return;
    if (!callback) return Log::Error("tween sequence: an empty callback is ignored");
    auto where =
        std::upper_bound(items_.begin(), items_.end(), at, [](double t, const Item& i) { return t < i.at; });
    items_.insert(where, Item{at, nullptr, std::move(callback)});
    SetDurationInternal(std::max(duration_, at));
}

void TweenSequence::Shift(double seconds) {
    for (Item& item : items_) item.at += seconds;
    lastPlaced_ += seconds;
    SetDurationInternal(duration_ + seconds);
}

// The direction flag is not needed, since RenderTo finds the direction from the times. With Linear
// ease and 4 seconds, a fraction of 0.25 shows second 1.
void TweenSequence::Render(float fraction, int, bool, bool fireCallbacks) {
    RenderTo(Evaluate(ease(), fraction) * duration_, fireCallbacks);
}

void TweenSequence::RenderTo(double time, bool fireCallbacks) {
    // The epoch is read and shownTime_ set before any item runs, so a callback that changes the
    // sequence can be noticed and its own change to shownTime_ is not overwritten afterwards.
    const uint64_t stepEpoch = epoch();
    const double from = shownTime_;
    shownTime_ = time;
    if (time >= from)
        RenderForward(from, time, fireCallbacks, stepEpoch);
    else
        RenderBackward(from, time, fireCallbacks, stepEpoch);
}

void TweenSequence::RenderForward(double from, double to, bool fireCallbacks, uint64_t stepEpoch) {
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.at > to) break;
        if (item.callback) {
            // The range excludes from and includes to: steps from 0.5 to 1 and from 1 to 1.5 run a
            // callback at 1 once. Starting from -1 lets a callback at 0 run.
            if (fireCallbacks && item.at > from) {
                TweenCallback callback = item.callback;  // it may kill the sequence, which drops its items
                callback();
                if (Interrupted(stepEpoch)) return;
            }
            continue;
        }
        const Tween& inner = *item.tween;
        // A tween whose end was already shown is skipped, so it cannot overwrite a later tween of
        // the same value. One at 1 with a span of 2 is shown at its end by a step from 2.5 to 4
        // and skipped from then on. One not yet started is shown even if the step passes all of
        // it.
        if (!inner.active_ || (inner.started_ && from >= item.at + inner.SpanInSequence())) continue;
        ShowItem(item, to, fireCallbacks);
        if (Interrupted(stepEpoch)) return;
    }
}

void TweenSequence::RenderBackward(double from, double to, bool fireCallbacks, uint64_t stepEpoch) {
    // Going from last to first lets the earliest tween of a shared value write last.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.at > from) continue;
        if (item.callback) {
            // Here from is excluded, so a callback at 4 that ran on arrival at 4 does not run
            // again when the play head turns back.
            if (fireCallbacks && item.at >= to && item.at < from) {
                TweenCallback callback = item.callback;
                callback();
                if (Interrupted(stepEpoch)) return;
            }
            continue;
        }
        const Tween& inner = *item.tween;
        if (!inner.active_ || !inner.started_ || to >= item.at + inner.SpanInSequence()) continue;
        ShowItem(item, to, fireCallbacks);
        if (Interrupted(stepEpoch)) return;
    }
}

void TweenSequence::ShowItem(Item& item, double time, bool fireCallbacks) {
    TweenPtr inner = item.tween;  // stays alive even if a callback kills this sequence
    if (!inner->TargetAlive()) return inner->KillInternal();
    // Only the upper end is capped: going back to 1 with an item at 2 passes -1.
    inner->GotoInSequence(std::min(time - item.at, inner->SpanInSequence()), fireCallbacks);
}

void TweenSequence::Rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        TweenPtr inner = items_[i].tween;
        if (!inner || !inner->active_ || !inner->started_) continue;
        if (!inner->TargetAlive())
            inner->KillInternal();
        else
            inner->GotoInSequence(0, false);
        // A killed sequence has dropped its items, so the loop must not index them again.
        if (!IsActive()) return;
    }
    // Below zero again, so that callbacks at 0 run in the next loop too.
    shownTime_ = -1;
}

void TweenSequence::KillInner() {
    // Dropping the items also releases callbacks that hold this sequence's own pointer.
    std::vector<Item> items = std::move(items_);
    items_.clear();
    for (Item& item : items)
        if (item.tween) item.tween->KillInternal();
}

void TweenSequence::Abandon() {
    for (Item& item : items_)
        if (item.tween) item.tween->Abandon();
    items_.clear();
    Tween::Abandon();
}

void TweenSequence::KillIfTargeting(uint64_t gameObjectId) {
    Tween::KillIfTargeting(gameObjectId);
    if (!IsActive()) return;
    // The pointers are copied first because a kill may run code that empties items_ during the
    // loop.
    std::vector<TweenPtr> inner;
    for (const Item& item : items_)
        if (item.tween) inner.push_back(item.tween);
    for (const TweenPtr& tween : inner) {
        tween->KillIfTargeting(gameObjectId);
        if (!IsActive()) return;
    }
}

}  // namespace engine::tween
