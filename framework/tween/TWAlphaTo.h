#pragma once
#include "framework/tween/TWAction.h"

// Fades a UI object's alpha (Linear unless SetEase is called). Transforms and bodies get a dummy tween.
class TWAlphaTo : public TWAction {
  public:
    TWAlphaTo(float duration, float alpha) : TWAction(duration), _alpha(alpha) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    float _alpha;
};
