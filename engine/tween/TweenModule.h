#pragma once
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// The engine service that plays a World's tweens. In step 7 of the frame it advances Scaled tweens by the
// engine's delta time (so a time scale of 0 stops them) and Unscaled tweens by the unscaled delta time;
// Manual tweens move only through ManualUpdate. It kills the tweens of destroyed targets: at once when
// their object is torn down, and before each step for objects marked for destruction.
//
// Tweens may be made, killed or completed from inside tween callbacks while the module is stepping:
// tweens made then play from the next step on.
class TweenModule : public EngineModule {
  public:
    TweenModule() = default;
    ~TweenModule() override;

    // The module of the current World, added to it on first use.
    static TweenModule& Current();

    // Registers a new tween so that it plays (the Tweens factories call this).
    void Add(TweenPtr tween);

    void UpdateTweens() override;
    void OnObjectDestroyed(GameObject& object) override;
    // Drops every tween without running callbacks: the objects they refer to are going away.
    void Shutdown() override;

    // Advances every Manual-clock tween by `seconds`.
    void ManualUpdate(float seconds);

    // Each answers how many tweens it affected. `target` matches the exact object given to SetTarget.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteAll();
    int KillById(std::string_view id, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Live tweens that play by themselves (tweens inside sequences count as part of their sequence).
    int ActiveCount() const;

  private:
    template <class F>
    int ForEachLive(F&& f);
    void Compact();

    std::vector<TweenPtr> tweens_;
    int stepping_ = 0;
};

}  // namespace engine::tween
