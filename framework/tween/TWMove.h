#pragma once
#include "engine/core/Vector3.h"
#include "framework/tween/TWAction.h"

enum class TWAxis { X, Y, Z };

// Moves to a position: a UI object's x, y, z; a transform's local position (z kept unless _isMoveZ); a
// body through move-to-position (z kept unless _isMoveZ).
class TWMoveTo : public TWAction {
  public:
    TWMoveTo(float duration, engine::Vector3 position, bool isMoveZ)
        : TWAction(duration), _position(position), _isMoveZ(isMoveZ) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    virtual bool relative() const { return false; }
    engine::Vector3 _position;
    bool _isMoveZ;
};

// The same move, by an offset from where the target is when the tween starts.
class TWMoveBy : public TWMoveTo {
  public:
    using TWMoveTo::TWMoveTo;

  protected:
    bool relative() const override { return true; }
};

// Moves along one axis only.
class TWMoveAxisTo : public TWAction {
  public:
    TWMoveAxisTo(float duration, float value, TWAxis axis = TWAxis::X)
        : TWAction(duration), _value(value), _axis(axis) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    virtual bool relative() const { return false; }
    float _value;
    TWAxis _axis;
};

class TWMoveAxisBy : public TWMoveAxisTo {
  public:
    using TWMoveAxisTo::TWMoveAxisTo;

  protected:
    bool relative() const override { return true; }
};
