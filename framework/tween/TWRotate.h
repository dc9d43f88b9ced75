#pragma once
#include "framework/tween/TWAction.h"

// Turns a UI object's rotation (degrees, clockwise on screen). A transform has no plain rotate-to (use
// the per-axis forms); a body gets a dummy tween.
class TWRotateTo : public TWAction {
  public:
    TWRotateTo(float duration, float rotation) : TWAction(duration), _rotation(rotation) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    virtual bool relative() const { return false; }
    // The local Euler axis the transform form turns (0 x, 1 y, 2 z), or -1 for none.
    virtual int transformAxis() const { return -1; }
    engine::tween::TweenPtr EulerTween(engine::Transform* target, int axis);
    float _rotation;
};

class TWRotateBy : public TWRotateTo {
  public:
    using TWRotateTo::TWRotateTo;

  protected:
    bool relative() const override { return true; }
};

// Rotate-to forms that, on a transform, turn one local Euler angle (read, replace that axis, write back);
// on a UI object they turn its rotation like TWRotateTo.
class TWRotateXTo : public TWRotateTo {
  public:
    using TWRotateTo::TWRotateTo;

  protected:
    int transformAxis() const override { return 0; }
};
class TWRotateYTo : public TWRotateTo {
  public:
    using TWRotateTo::TWRotateTo;

  protected:
    int transformAxis() const override { return 1; }
};
class TWRotateZTo : public TWRotateTo {
  public:
    using TWRotateTo::TWRotateTo;

  protected:
    int transformAxis() const override { return 2; }
};
class TWRotateXBy : public TWRotateXTo {
  public:
    using TWRotateXTo::TWRotateXTo;

  protected:
    bool relative() const override { return true; }
};
class TWRotateYBy : public TWRotateYTo {
  public:
    using TWRotateYTo::TWRotateYTo;

  protected:
    bool relative() const override { return true; }
};
// Turns the local Z angle by an amount (each axis's "by" form turns its own axis).
class TWRotateZBy : public TWRotateYTo {
  public:
    using TWRotateYTo::TWRotateYTo;

  protected:
    bool relative() const override { return true; }
    int transformAxis() const override { return 2; }
};
