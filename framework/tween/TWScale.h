#pragma once
#include "engine/core/Vector3.h"
#include "framework/tween/TWAction.h"

// Scales to a scale: a UI object's x and y; a transform's local scale (z kept unless isScaleZ); a
// dummy tween on a body.
class TWScaleTo : public TWAction {
  public:
    TWScaleTo(float duration, engine::Vector3 scale, bool scaleZ)
        : TWAction(duration), _scale(scale), isScaleZ(scaleZ) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    virtual bool relative() const { return false; }
    engine::Vector3 _scale;
    bool isScaleZ;
};

// The same, adding to the scale the target has when the tween starts.
class TWScaleBy : public TWScaleTo {
  public:
    using TWScaleTo::TWScaleTo;

  protected:
    bool relative() const override { return true; }
};
