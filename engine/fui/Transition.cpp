/*
 * Plays keyframed animations on a component's children by sampling their items at the current
 * time. Play enters the transition in a process-wide list, AdvanceAll steps through that list with
 * the frame's dt, and ApplyAt writes the interpolated values to the targets. Begin starts each
 * round afresh, so start values are taken again when an item first applies. Stop and the
 * destructor take the transition off the list.
 */
#include "engine/fui/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/fui/GComponent.h"

namespace engine::fui {

namespace {
// Never destroyed: transitions of the root's objects may still unregister while the process exits.
std::vector<Transition*>& Playing() {
    static auto* playing = new std::vector<Transition*>();
    return *playing;
}

// Compares addresses only and never reads through `t`, so it can be asked about a transition that
// was deleted meanwhile.
bool IsPlayingRegistered(const Transition* t) {
    auto& list = Playing();
    return std::find(list.begin(), list.end(), t) != list.end();
}

float Eased(TransitionEase ease, float t) {
    switch (ease) {
        case TransitionEase::Linear:
            return t;
        case TransitionEase::QuadIn:
            return t * t;
        case TransitionEase::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case TransitionEase::QuadInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TransitionEase::SineOut:
            return std::sin(t * 3.14159265f * 0.5f);
        case TransitionEase::BackOut: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// The shake pattern: a fixed wobble (no random draws, so seeded game runs stay the same).
Vector2 ShakeAt(float seconds, float amplitude) {
    const float rate = 40.0f;  // direction changes per second, about
    return {amplitude * std::sin(seconds * rate), amplitude * std::cos(seconds * rate * 1.3f)};
}
}  // namespace

// Start state of one item in the current round. `from` is taken once, so a tween does not build on
// its own output.
struct Transition::Track {
    bool started = false;
    Vector2 from;
};

Transition::Transition(std::string name, std::vector<TransitionItem> items)
    : name_(std::move(name)), items_(std::move(items)) {
    // Later items win over earlier ones on the same property, so apply them in time order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TransitionItem& a, const TransitionItem& b) { return a.time < b.time; });
    // Tracks match items by index, so this comes after the sort and neither vector may change
    // later.
    for (size_t i = 0; i < items_.size(); ++i) tracks_.push_back(std::make_unique<Track>());
}

Transition::~Transition() {
    std::erase(Playing(), this);
}

float Transition::totalDuration() const {
    float total = 0;
    for (const auto& item : items_) total = std::max(total, item.time + item.duration);
    return total;
}

// Restarting drops the earlier callback without running it; `times` 0 counts as 1.
void Transition::Play(std::function<void()> onComplete, int times, float delay) {
    if (playing_) Stop(false, false);
    onComplete_ = std::move(onComplete);
    timesLeft_ = times == 0 ? 1 : times;
    delay_ = std::max(0.0f, delay);
    playing_ = true;
    Playing().push_back(this);
    Begin();
    // Shows the first values at once instead of on the next Advance; with a delay the targets stay
    // untouched until it is over.
    if (delay_ <= 0) ApplyAt(0, false);
}

void Transition::Begin() {
    elapsed_ = 0;
    for (auto& track : tracks_) track->started = false;
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    if (setToComplete) ApplyAt(totalDuration(), true);
    for (const auto& item : items_)
        if (item.action == TransitionAction::Shake)
            if (GObject* target = Target(item)) target->shakeOffset = {};
    playing_ = false;
    std::erase(Playing(), this);
    // Moved out first, so a callback that calls Play again keeps the new one it sets. No member is
    // used after the call.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && callback) callback();
}

void Transition::Advance(float dt) {
    if (!playing_) return;
    if (owner_ && owner_->isDisposed()) {
        Stop(false, false);
        return;
    }
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // Time beyond the delay counts: delay 0.1 with dt 0.25 plays 0.15 seconds.
        dt = -delay_;
        delay_ = 0;
    }
    elapsed_ += dt;
    float total = totalDuration();
    if (elapsed_ < total) {
        ApplyAt(elapsed_, false);
        return;
    }
    ApplyAt(total, true);
    // Time past the end is not carried over; the next round starts at 0.
    if (timesLeft_ < 0 || --timesLeft_ > 0) {
        Begin();
        return;
    }
    Finish();
}

void Transition::Finish() {
    Stop(false, true);
}

// Looked up at each use, so a child may come or go during play; a missing one is skipped.
GObject* Transition::Target(const TransitionItem& item) const {
    if (!owner_) return nullptr;
    if (item.target.empty()) return owner_;
    return owner_->GetChildByPath(item.target);
}

void Transition::ApplyAt(float t, bool finishing) {
    for (size_t i = 0; i < items_.size(); ++i) {
        const TransitionItem& item = items_[i];
        Track& track = *tracks_[i];
        GObject* target = Target(item);
        if (!target) continue;
        float local = t - item.time;
        // Finishing also applies items that are not yet due, so all targets reach their end
        // values.
        if (local < 0 && !finishing) continue;
        if (!track.started) {
            track.started = true;
            if (item.action == TransitionAction::XY)
                track.from = item.hasFrom ? item.from : target->xy();
            else if (item.action == TransitionAction::Scale)
                track.from = item.hasFrom ? item.from : Vector2{target->scaleX(), target->scaleY()};
            else if (item.action == TransitionAction::Alpha)
                track.from = item.hasFrom ? item.from : Vector2{target->alpha(), 0};
            else if (item.action == TransitionAction::Rotation)
                track.from = item.hasFrom ? item.from : Vector2{target->rotation(), 0};
            else
                track.from = item.from;
        }
        // An item without duration jumps straight to its end value.
        float p = item.duration > 0 ? std::clamp(local / item.duration, 0.0f, 1.0f) : 1.0f;
        if (finishing) p = 1;
        float e = Eased(item.ease, p);
        Vector2 value = track.from + (item.to - track.from) * e;
        switch (item.action) {
            case TransitionAction::XY:
                target->SetXY(value.x, value.y);
                break;
            case TransitionAction::Scale:
                target->SetScale(value.x, value.y);
                break;
            case TransitionAction::Alpha:
                target->SetAlpha(value.x);
                break;
            case TransitionAction::Rotation:
                target->SetRotation(value.x);
                break;
            case TransitionAction::Visible:
                target->SetVisible(item.to.x != 0);
                break;
            case TransitionAction::Shake:
                target->shakeOffset = p >= 1 ? Vector2{} : ShakeAt(local, item.amplitude * (1 - p));
                break;
        }
    }
}

void Transition::AdvanceAll(float dt) {
    // Callbacks may start, stop or delete transitions, so the loop runs over a copy and checks
    // each entry against the live list.
    auto snapshot = Playing();
    for (Transition* t : snapshot)
        if (IsPlayingRegistered(t)) t->Advance(dt);
}

int Transition::playingCount() {
    return static_cast<int>(Playing().size());
}

}  // namespace engine::fui
