/*
 * Moves a target along a list of waypoints. For a UI object, the path becomes points with running
 * lengths when its tween starts, and a float going from 0 to 1 is then turned into a place by
 * distance. The getter builds that shared path, so it has to run before the setter. A transform is
 * handed to the engine's own path tween instead.
 */
#include "framework/tween/TWPath.h"

#include <cmath>
#include <memory>

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

namespace {
// A UI path as sampled points from the start, walked at constant speed along its length.
struct SampledPath {
    std::vector<Vector2> points;
    std::vector<float> lengths;  // cumulative, lengths[0] = 0

    // Bezier waypoints come in threes: the end point first, then the two control points. A count
    // not divisible by 3 falls back to straight lines. Three waypoints at resolution 10 give the
    // start plus 10 samples; a resolution of 1 is raised to 8.
    void Build(Vector2 start, const std::vector<Vector3>& path, PathType type, int resolution) {
        points = {start};
        const bool bezier = type == PathType::CubicBezier && !path.empty() && path.size() % 3 == 0;
        if (bezier) {
            Vector2 from = start;
            for (size_t i = 0; i + 2 < path.size(); i += 3) {
                const Vector2 end{path[i].x, path[i].y}, c1{path[i + 1].x, path[i + 1].y},
                    c2{path[i + 2].x, path[i + 2].y};
                const int samples = std::max(resolution, 8);
                for (int s = 1; s <= samples; ++s) {
                    const float t = static_cast<float>(s) / static_cast<float>(samples), u = 1 - t;
                    points.push_back(from * (u * u * u) + c1 * (3 * t * u * u) + c2 * (3 * t * t * u) +
                                     end * (t * t * t));
                }
                from = end;
            }
        } else {
            for (const Vector3& p : path) points.push_back({p.x, p.y});
        }
        lengths.assign(points.size(), 0);
        for (size_t i = 1; i < points.size(); ++i)
            lengths[i] = lengths[i - 1] + (points[i] - points[i - 1]).magnitude();
    }
    // For points (0,0), (3,0), (3,4) the lengths are 0, 3, 7. Fraction 0.5 gives d = 3.5, which
    // falls in the second segment with u = 0.125, so the result is (3, 0.5).
    Vector2 At(float fraction) const {
        // A path without length has no distance to divide, so its last point is returned.
        if (points.size() < 2 || lengths.back() <= 0) return points.empty() ? Vector2{} : points.back();
        const float d = std::clamp(fraction, 0.0f, 1.0f) * lengths.back();
        size_t i = 1;
        while (i + 1 < points.size() && lengths[i] < d) ++i;
        const float span = lengths[i] - lengths[i - 1];
        const float u = span > 0 ? (d - lengths[i - 1]) / span : 1;
        return points[i - 1] + (points[i] - points[i - 1]) * u;
    }
};
}  // namespace

TweenPtr TWPath::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto path = std::make_shared<SampledPath>();
    auto waypoints = _path;
    const PathType type = _pathType;
    const int resolution = _resolution;
    auto tween = Tweens::To<float>(
        [ui, path, waypoints, type, resolution] {
            // Read once, when the tween starts: the path begins where the object is then.
            const Vector3 at = ui.position();
            path->Build({at.x, at.y}, waypoints, type, resolution);
            return 0.0f;
        },
        [ui, path](float f) {
            if (fui::GObject* o = ui.get()) {
                const Vector2 p = path->At(f);
                o->SetXY(p.x, p.y);
            }
        },
        1.0f, _duration);
    return Settle(tween);
}

TweenPtr TWPath::ApplyTween(Transform* target) {
    auto tween = Tweens::Path(target, _path, _duration, _pathType);
    tween->SetResolution(_resolution)->SetLookAt(_pathMode);
    return Settle(tween);
}
