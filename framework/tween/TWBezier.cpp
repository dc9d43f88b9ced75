/*
 * Moves targets along cubic Bézier curves, in x and y for UI objects and in 3D for transforms. The
 * constructors turn relative lengths and heights into absolute control points once, and ApplyTween
 * then runs a ratio from 0 to 1 whose setter evaluates the curve. Because the ease acts on that
 * ratio, it changes the pace along the path and not the control points.
 */
#include "framework/tween/TWBezier.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

namespace {
double Cubic(double p0, double p1, double p2, double p3, double t) {
    // The four weights add up to 1; t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8, 1/8.
    const double u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

// A ratio from 0 to 1 over the duration; the setter places the target on the curve.
TweenPtr RatioTween(float duration, std::function<void(float)> place) {
    return Tweens::To<float>([] { return 0.0f; }, std::move(place), 1.0f, duration);
}
}  // namespace

TWBezierFromTo::TWBezierFromTo(float duration, double fromX, double fromY, double toX, double toY,
                               double length1, double height1, double length2, double height2, int dir)
    : TWAction(duration), _endY(toY), _endX(toX), _startY(fromY), _startX(fromX) {
    const double dx = toX - fromX, dy = toY - fromY;
    // The perpendicular scales with the distance.
    const double px = dir >= 0 ? -dy : dy;
    const double py = dir >= 0 ? dx : -dx;
    // From (0, 0) to (100, 0) with length1 0.3, height1 0.35 and dir 1, the perpendicular is (0,
    // 100) and the first control point (30, 35); dir -1 gives (30, -35).
    _control1X = fromX + length1 * dx + height1 * px;
    _control1Y = fromY + length1 * dy + height1 * py;
    _control2X = fromX + length2 * dx + height2 * px;
    _control2Y = fromY + length2 * dy + height2 * py;
}

double TWBezierFromTo::X(double t) const {
    return Cubic(_startX, _control1X, _control2X, _endX, t);
}
double TWBezierFromTo::Y(double t) const {
    return Cubic(_startY, _control1Y, _control2Y, _endY, t);
}

TweenPtr TWBezierFromTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    // The setter reads the control points from the action on every step, so the tween shares
    // ownership and keeps the action alive after the caller drops it.
    auto self = std::static_pointer_cast<TWBezierFromTo>(shared_from_this());
    TweenPtr tween = RatioTween(_duration, [ui, self](float t) {
        if (fui::GObject* o = ui.get())
            o->SetXY(static_cast<float>(self->X(t)), static_cast<float>(self->Y(t)));
    });
    // Set directly instead of through Settle, which would also apply the loops.
    tween->SetDelay(_delay)->SetEase(_ease);
    return tween;
}

TWBezierFromToXZY::TWBezierFromToXZY(float duration, Vector3 from, Vector3 to, double length1, double height1,
                                     double length2, double height2, int dir)
    : TWAction(duration),
      _endY(to.y),
      _endX(to.x),
      _endZ(to.z),
      _startY(from.y),
      _startX(from.x),
      _startZ(from.z) {
    const double vx = to.x - from.x, vy = to.y - from.y, vz = to.z - from.z;
    const double m = std::sqrt(vx * vx + vy * vy + vz * vz);
    // When start and end coincide, m is 0 and the direction stays zero instead of dividing by it;
    // all offsets below are scaled by m, so both control points fall on the start.
    const double nx = m > 0 ? vx / m : 0, ny = m > 0 ? vy / m : 0, nz = m > 0 ? vz / m : 0;
    // A fixed unit perpendicular: n turned a quarter about z (in the x-y plane), or x when n is along z.
    double ux = -ny, uy = nx, uz = 0;
    const double ul = std::sqrt(ux * ux + uy * uy);
    // A path along z has no x-y part to turn, and normalising it would divide by almost nothing.
    if (ul < 1e-9) {
        ux = 1, uy = 0, uz = 0;
    } else {
        ux /= ul, uy /= ul;
    }
    // A positive dir flips the perpendicular here, whereas the 2D curve flips it for a negative
    // one.
    const double s = dir <= 0 ? 1 : -1;
    // From (0, 0, 0) to (3, 4, 0), m is 5, n is (0.6, 0.8, 0) and u is (-0.8, 0.6, 0); length1
    // 0.5, height1 0.5 and dir 0 give (1.5 - 2, 2 + 1.5, 0) = (-0.5, 3.5, 0). As uz is 0, the
    // heights never shift z.
    _control1X = from.x + nx * m * length1 + ux * m * height1 * s;
    _control1Y = from.y + ny * m * length1 + uy * m * height1 * s;
    _control1Z = from.z + nz * m * length1 + uz * m * height1 * s;
    _control2X = from.x + nx * m * length2 + ux * m * height2 * s;
    _control2Y = from.y + ny * m * length2 + uy * m * height2 * s;
    _control2Z = from.z + nz * m * length2 + uz * m * height2 * s;
}

Vector3 TWBezierFromToXZY::At(double t) const {
    return Vector3{static_cast<float>(Cubic(_startX, _control1X, _control2X, _endX, t)),
                   static_cast<float>(Cubic(_startY, _control1Y, _control2Y, _endY, t)),
                   static_cast<float>(Cubic(_startZ, _control1Z, _control2Z, _endZ, t))};
}

TweenPtr TWBezierFromToXZY::ApplyTween(Transform* target) {
    TWTransformTarget tr(target);
    auto self = std::static_pointer_cast<TWBezierFromToXZY>(shared_from_this());
    TweenPtr tween = RatioTween(_duration, [tr, self](float t) {
        if (Transform* x = tr.get()) x->SetLocalPosition(self->At(t));
    });
    tween->SetDelay(_delay)->SetEase(_ease)->SetTarget(target);
    return tween;
}
