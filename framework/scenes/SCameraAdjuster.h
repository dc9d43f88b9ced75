#pragma once
#include "engine/core/Component.h"
#include "framework/events/SEventDispatch.h"

enum class SCameraEvent { FieldOfViewUpdate = 0 };

// The camera adjuster's listener: callbacks run after `fixScale` was recomputed.
class SCameraAdjusterListener : public SEventDispatch<SCameraEvent> {
  public:
    void OnFieldOfViewUpdate(ObjKey objKey, Action callback) {
        Add(objKey, SCameraEvent::FieldOfViewUpdate, std::move(callback));
    }
};

// Keeps world content framed on screens of any shape. The game is laid out for a design aspect (16:9
// unless set); on a narrower screen (a phone held upright, a square window) the world would be cut at
// the sides, so fixScale < 1 tells scale-synced objects (SFieldOfViewSyncScale) how much to shrink.
// fixScale is recomputed whenever the screen's size or orientation changes, and the listener is told.
class SCameraAdjuster : public engine::Component {
  public:
    float designWidth = 1920;
    float designHeight = 1080;

    // The adjuster of the running scene, or nullptr.
    static SCameraAdjuster* instance();

    // min(1, screen aspect / design aspect).
    float fixScale() const { return fixScale_; }
    SCameraAdjusterListener listener;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static float ComputeFixScale(int screenWidth, int screenHeight, float designWidth, float designHeight);

  private:
    void Recompute();

    float fixScale_ = 1;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
};
