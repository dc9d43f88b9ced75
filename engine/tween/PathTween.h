#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Linear: straight lines through the waypoints. CubicBezier: cubic Bézier segments (see PathTween).
enum class PathType { Linear, CubicBezier };
// Whether the path is in world coordinates or in the parent's (local position).
enum class PathSpace { World, Local };
// Which axis of the object is turned (about z) along the path's direction; None leaves the rotation.
enum class PathLookAxis { None, Right, Up };

// Moves a transform along a path that starts where the transform is when the tween first plays.
//
// Waypoints: for a Linear path, the points to pass through in order. For a CubicBezier path, groups of
// three per segment: the segment's end point, then its first control point (the one near the segment's
// start), then its second control point (near the end). So {E, C1, C2} from start S is the curve
// B(u) = (1-u)³S + 3u(1-u)²C1 + 3u²(1-u)C2 + u³E. A Bézier list whose length is not a multiple of three is
// reported and followed as a Linear path through its points.
//
// The object moves at constant speed along the path's length (the ease acts on the distance covered),
// and passes every segment end exactly. Relative: waypoints are offsets from the start point.
// Incremental loops shift the whole path by (last point - start) per finished loop.
class PathTween : public Tween {
  public:
    // Prefer Tweens::Path / Tweens::LocalPath: they register the tween with the engine.
    PathTween(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
              PathSpace space);

    // Turns the object about z so that `axis` points along the direction of travel.
    std::shared_ptr<PathTween> SetLookAt(PathLookAxis axis);
    // Samples per segment used to measure its length (default 16; at least 1).
    std::shared_ptr<PathTween> SetResolution(int samplesPerSegment);

    PathType pathType() const { return type_; }
    PathLookAxis lookAxis() const { return lookAxis_; }
    // The point at a fraction of the path's length, and the length; meaningful once it has started.
    Vector3 PointAt(float distanceFraction) const;
    float Length() const { return totalLength_; }

  protected:
    void Startup() override;
    void Render(float fraction, int completedLoops, bool backwards, bool fireCallbacks) override;

  private:
    struct Segment {
        Vector3 p0, c1, c2, p1;  // for Linear segments c1 = p0 and c2 = p1
    };
    struct Location {
        int segment = 0;
        float u = 0;
    };

    void BuildSegments(Vector3 start);
    void MeasureSegments();
    Location Locate(float distanceFraction) const;
    Vector3 PositionOn(const Location& at) const;
    Vector3 TangentOn(const Location& at) const;
    void Apply(Vector3 position, Vector3 direction);

    Ref<Transform> transform_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    PathSpace space_;
    PathLookAxis lookAxis_ = PathLookAxis::None;
    int resolution_ = 16;
    std::vector<Segment> segments_;
    // Cumulative length at each sample: resolution_ + 1 entries per segment, the first of each the length so
    // far.
    std::vector<float> sampleLengths_;
    float totalLength_ = 0;
    Vector3 loopShift_{};
};

}  // namespace engine::tween
