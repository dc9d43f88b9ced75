#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine::fui {

class GComponent;
class GObject;

// What one keyframe item of a transition animates.
enum class TransitionAction { XY, Scale, Alpha, Rotation, Shake, Visible };

// Ease of a tweened transition item.
enum class TransitionEase { Linear, QuadIn, QuadOut, QuadInOut, SineOut, BackOut };

// One item of a transition: from `time` for `duration` seconds the target child (or the owner when
// `target` is empty) goes from `from` to `to`. Alpha and Rotation use the x of the values; Visible
// shows the target at `time` when `to.x` is non-zero and hides it otherwise; Shake moves the target around
// its place by up to `amplitude` units, fading out over the duration, and leaves it where it was.
struct TransitionItem {
    std::string target;
    TransitionAction action = TransitionAction::XY;
    float time = 0;
    float duration = 0;
    Vector2 from;
    Vector2 to;
    // When false, the item starts from the target's value at the moment it starts.
    bool hasFrom = true;
    TransitionEase ease = TransitionEase::QuadOut;
    float amplitude = 3;
};

// A named animation of a component's children, played on call (a "shake" of an agree switch, the
// pop-in of a dialog). It runs on unscaled time, so a paused game still animates its UI.
class Transition {
  public:
    Transition(std::string name, std::vector<TransitionItem> items);
    ~Transition();

    const std::string& name() const { return name_; }
    const std::vector<TransitionItem>& items() const { return items_; }
    GComponent* owner() const { return owner_; }
    void SetOwner(GComponent* owner) { owner_ = owner; }
    // Seconds from the start to the end of the last item.
    float totalDuration() const;

    // Starts from the beginning (a playing transition restarts); `times` < 0 repeats until stopped.
    void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
    // With `setToComplete` every item jumps to its end value; with `processCallback` onComplete runs.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }
    // Seconds played in the current round.
    float elapsed() const { return elapsed_; }

    // Advances this transition by `dt` seconds (the package module calls AdvanceAll every frame).
    void Advance(float dt);
    // Advances every playing transition of the process.
    static void AdvanceAll(float dt);
    static int playingCount();

  private:
    struct Track;
    void Begin();
    void ApplyAt(float t, bool finishing);
    void Finish();
    GObject* Target(const TransitionItem& item) const;

    std::string name_;
    std::vector<TransitionItem> items_;
    std::vector<std::unique_ptr<Track>> tracks_;
    GComponent* owner_ = nullptr;
    bool playing_ = false;
    float elapsed_ = 0;
    float delay_ = 0;
    int timesLeft_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace engine::fui
