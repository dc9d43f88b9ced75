#pragma once
#include "engine/core/Vector3.h"
#include "framework/tween/TWAction.h"

// A UI object's x and y follow a cubic Bézier curve from (fromX, fromY) to (toX, toY). The control points
// lie `length` of the way along the line and `height` times its length off it, to the left of the
// direction of travel for dir >= 0 and to the right for dir < 0. No tween on a transform; a dummy tween on
// a body. The curve plays with the action's delay and ease but no loops.
class TWBezierFromTo : public TWAction {
  public:
    TWBezierFromTo(float duration, double fromX, double fromY, double toX, double toY, double length1,
                   double height1, double length2, double height2, int dir);
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override { return nullptr; }

    // The point at t in [0, 1], per axis in double precision.
    double X(double t) const;
    double Y(double t) const;

  protected:
    double _endY, _endX, _startY, _startX, _control1X, _control1Y, _control2X, _control2Y;
};

// A transform's local position follows a cubic Bézier curve in 3D; no tween on a UI object.
class TWBezierFromToXZY : public TWAction {
  public:
    TWBezierFromToXZY(float duration, engine::Vector3 from, engine::Vector3 to, double length1,
                      double height1, double length2, double height2, int dir);
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override { return nullptr; }
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

    engine::Vector3 At(double t) const;

  protected:
    double _endY, _endX, _endZ, _startY, _startX, _startZ, _control1X, _control1Y, _control1Z, _control2X,
        _control2Y, _control2Z;
};
