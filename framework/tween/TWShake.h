#pragma once
#include "framework/tween/TWAction.h"

// Shakes the position around where it is and back, fading out: a UI object in x and y, a transform's
// local position on every axis; a dummy tween on a body.
class TWShake : public TWAction {
  public:
    TWShake(float duration, float strength = 3, int vibrato = 10, float randomness = 90)
        : TWAction(duration), _strength(strength), _vibrato(vibrato), _randomness(randomness) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    float _strength;
    int _vibrato;
    float _randomness;
};
