/*
 * Moves a transform along a chain of straight or Bezier segments at a pace set by distance, not by
 * curve parameter. Startup reads the start position, builds the segments and measures cumulative
 * lengths along them. Each Render turns the eased fraction into a segment and parameter through
 * Locate, takes position and tangent there, and Apply writes them in the chosen space. Segments
 * and lengths are built together and must stay in step, because Locate computes indexes from the
 * segment number.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace engine::tween {

namespace {

Vector3 Bezier(const Vector3& p0, const Vector3& c1, const Vector3& c2, const Vector3& p1, float u) {
    const float v = 1 - u;
    return p0 * (v * v * v) + c1 * (3 * u * v * v) + c2 * (3 * u * u * v) + p1 * (u * u * u);
}

// The slope of the curve above with respect to u; only its direction matters to the callers.
Vector3 BezierDerivative(const Vector3& p0, const Vector3& c1, const Vector3& c2, const Vector3& p1,
                         float u) {
    const float v = 1 - u;
    return (c1 - p0) * (3 * v * v) + (c2 - c1) * (6 * u * v) + (p1 - c2) * (3 * u * u);
}

}  // namespace

PathTween::PathTween(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
                     PathSpace space)
    : Tween(duration, kDefaultEase),
      transform_(transform),
      waypoints_(std::move(waypoints)),
      type_(type),
      space_(space) {
    if (type_ == PathType::CubicBezier && waypoints_.size() % 3 != 0) {
        Log::Error(
            "tween path: a Bezier path needs three points per segment (end, control 1, control 2), got " +
            std::to_string(waypoints_.size()) + "; following it as straight lines");
        // Changed before any segment is built, so building, measuring and lookup all agree on the
        // type.
        type_ = PathType::Linear;
    }
    if (waypoints_.empty()) Log::Warning("tween path: no waypoints; the object stays where it is");
}

std::shared_ptr<PathTween> PathTween::SetLookAt(PathLookAxis axis) {
    lookAxis_ = axis;
    return std::static_pointer_cast<PathTween>(shared_from_this());
}

std::shared_ptr<PathTween> PathTween::SetResolution(int samplesPerSegment) {
    // Ignored once started: the length table is laid out for the old resolution, and Locate would
    // index it wrongly.
    if (!started()) resolution_ = std::max(1, samplesPerSegment);
    return std::static_pointer_cast<PathTween>(shared_from_this());
}

void PathTween::Startup() {
    Transform* t = transform_.get();
    // A transform that is already gone gives a zero start, and Apply later does nothing.
    Vector3 start = t ? (space_ == PathSpace::World ? t->position() : t->localPosition()) : Vector3{};
    BuildSegments(start);
    MeasureSegments();
    // The displacement of one full pass, which Incremental loops add per completed loop: with a
    // path from x = 2 to 7, two completed loops add 10.
    loopShift_ = segments_.empty() ? Vector3{} : segments_.back().p1 - start;
}

void PathTween::BuildSegments(Vector3 start) {
    segments_.clear();
    // Relative waypoints all count from the start position, not each from the one before.
    const Vector3 base = IsRelative() ? start : Vector3{};
    Vector3 from = start;
    if (type_ == PathType::CubicBezier) {
        for (size_t i = 0; i + 2 < waypoints_.size(); i += 3) {
            // Waypoints come as end, control 1, control 2, while a Segment holds start, controls,
            // end, hence the index order.
            Segment s{from, base + waypoints_[i + 1], base + waypoints_[i + 2], base + waypoints_[i]};
            segments_.push_back(s);
            from = s.p1;
        }
    } else {
        for (const Vector3& w : waypoints_) {
            // The controls lie on the end points, so even the Bezier formula yields a straight
            // line.
            segments_.push_back(Segment{from, from, base + w, base + w});
            from = base + w;
        }
    }
}

void PathTween::MeasureSegments() {
    sampleLengths_.clear();
    float total = 0;
    for (const Segment& s : segments_) {
        Vector3 last = s.p0;
        // Every segment stores its own starting length, repeating the previous end. With 10
        // samples that is 11 values per segment, so segment 2 begins at index 22.
        sampleLengths_.push_back(total);
        const int samples = type_ == PathType::Linear ? 1 : resolution_;
        for (int k = 1; k <= samples; ++k) {
            const Vector3 p =
                type_ == PathType::Linear ? s.p1 : Bezier(s.p0, s.c1, s.c2, s.p1, float(k) / samples);
            total += (p - last).magnitude();
            last = p;
            sampleLengths_.push_back(total);
        }
    }
    totalLength_ = total;
}

// Needs at least one segment; both callers return early when there are none.
PathTween::Location PathTween::Locate(float distanceFraction) const {
    const int count = static_cast<int>(segments_.size());
    // An ease that overshoots, such as Back, is held at the ends of the path here.
    const float f = Mathf::Clamp01(distanceFraction);
    if (totalLength_ <= 1e-6f) {
        // A path of no length: share the time equally between segments.
        const float place = f * count;
        // At f = 1 the place equals count, so the index is held at the last segment and the
        // remainder becomes 1.
        const int seg = std::min(static_cast<int>(place), count - 1);
        return {seg, place - seg};
    }
    const int samples = type_ == PathType::Linear ? 1 : resolution_;
    const int perSegment = samples + 1;
    const float distance = f * totalLength_;
    // The first segment whose end lies at or beyond the distance.
    int seg = 0;
    while (seg < count - 1 && sampleLengths_[(seg + 1) * perSegment - 1] < distance) ++seg;
    const float* first = &sampleLengths_[seg * perSegment];
    const float* last = first + samples;
    // Finds the first sample at or beyond the distance. With lengths 0, 1, 3, 6, 10 and distance
    // 4.5 that is 6; the distance lies halfway from 3, so u = (2 + 0.5) / 4 = 0.625.
    const float* above = std::lower_bound(first + 1, last + 1, distance);
    if (above > last) return {seg, 1.0f};
    const float* below = above - 1;
    const float span = *above - *below;
    // Samples lying on one another have no span to divide by.
    const float within = span > 1e-9f ? (distance - *below) / span : 0.0f;
    const float u = (static_cast<float>(below - first) + within) / samples;
    return {seg, Mathf::Clamp01(u)};
}

Vector3 PathTween::PositionOn(const Location& at) const {
    const Segment& s = segments_[at.segment];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(s.p0, s.p1, at.u);
    return Bezier(s.p0, s.c1, s.c2, s.p1, at.u);
}

Vector3 PathTween::TangentOn(const Location& at) const {
    const Segment& s = segments_[at.segment];
    if (type_ == PathType::Linear) return s.p1 - s.p0;
    Vector3 d = BezierDerivative(s.p0, s.c1, s.c2, s.p1, at.u);
    if (d.sqrMagnitude() > 1e-12f) return d;
    // A control point on its end point leaves no direction there: look a little along the curve.
    const float step = 1e-3f;
    // The window is cut off at the ends of the curve, so at u = 0 it looks ahead only and at u = 1
    // back only.
    const float u0 = std::max(0.0f, at.u - step), u1 = std::min(1.0f, at.u + step);
    return Bezier(s.p0, s.c1, s.c2, s.p1, u1) - Bezier(s.p0, s.c1, s.c2, s.p1, u0);
}

Vector3 PathTween::PointAt(float distanceFraction) const {
    if (segments_.empty()) return {};
    return PositionOn(Locate(distanceFraction));
}

void PathTween::Render(float fraction, int completedLoops, bool backwards, bool) {
    if (segments_.empty()) return;
    const Location at = Locate(Evaluate(ease(), fraction));
    Vector3 position = PositionOn(at);
    if (loopType() == LoopType::Incremental) position += loopShift_ * static_cast<float>(completedLoops);
    Vector3 direction = TangentOn(at);
    // On a backwards pass the object faces the way it is moving.
    if (backwards) direction = -direction;
    Apply(position, direction);
}

void PathTween::Apply(Vector3 position, Vector3 direction) {
    Transform* t = transform_.get();
    if (!t) return;
    if (space_ == PathSpace::World)
        t->SetPosition(position);
    else
        t->SetLocalPosition(position);
    // Without a direction in the xy plane, as on a segment of no length, the last rotation is
    // kept.
    if (lookAxis_ == PathLookAxis::None || (direction.x == 0 && direction.y == 0)) return;
    float angle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    // An unrotated object's up axis already points at 90 degrees, so moving straight up must give
    // angle 0.
    if (lookAxis_ == PathLookAxis::Up) angle -= 90.0f;
    const Quaternion rotation = Quaternion::Euler(0, 0, angle);
    if (space_ == PathSpace::World)
        t->SetRotation(rotation);
    else
        t->SetLocalRotation(rotation);
}

}  // namespace engine::tween
