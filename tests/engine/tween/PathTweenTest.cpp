#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

class PathTweenTest : public ::testing::Test {
  protected:
    PathTweenTest() {
        shot = GameObject::Create("shot")->transform();
        shot->SetPosition(start);
    }

    // Walks the tween from start to end in small steps, answering the positions passed.
    std::vector<Vector3> Walk(PathTween& tween, int steps = 400) {
        std::vector<Vector3> points;
        for (int i = 0; i <= steps; ++i) {
            tween.Goto(tween.Duration() * static_cast<float>(i) / static_cast<float>(steps));
            points.push_back(shot->position());
        }
        return points;
    }
    static float Closest(const std::vector<Vector3>& points, Vector3 p) {
        float best = 1e9f;
        for (const Vector3& q : points) best = std::min(best, Vector3::Distance(p, q));
        return best;
    }

    World world;
    Transform* shot = nullptr;
    const Vector3 start{-4, 1, 0};
};

// A lobbed shot: two segments, each end point followed by its two control points; the controls around
// the middle point are in line, so the curve has no corner there.
const std::vector<Vector3> kLob = {{0, 3, 0}, {-4, 3, 0}, {-2, 4, 0}, {4, -1, 0}, {2, 2, 0}, {4, 1, 0}};

TEST_F(PathTweenTest, BezierPathStartsHerePassesEachSegmentEndAndEndsThere) {
    auto tween = Tweens::Path(shot, kLob, 1, PathType::CubicBezier);
    tween->SetEase(Ease::Linear);
    const std::vector<Vector3> points = Walk(*tween);
    EXPECT_LT(Vector3::Distance(points.front(), start), 1e-5f);
    EXPECT_LT(Closest(points, kLob[0]),
              0.03f);  // the middle waypoint, passed exactly somewhere between steps
    EXPECT_LT(Vector3::Distance(points.back(), kLob[3]), 1e-5f);
    // The curve bends towards its control points instead of running straight: the first segment's
    // middle lies well above the chord from start to its end point.
    const Vector3 middle = tween->PointAt(0.25f);
    EXPECT_GT(middle.y, 2.5f);
}

TEST_F(PathTweenTest, MovesAtAnEvenSpeedAlongTheCurve) {
    auto tween = Tweens::Path(shot, kLob, 1, PathType::CubicBezier)->SetResolution(32);
    tween->SetEase(Ease::Linear);
    const std::vector<Vector3> points = Walk(*tween, 100);
    const float stepLength = tween->Length() / 100;
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(points[i - 1], points[i]), stepLength, stepLength * 0.1f)
            << "step " << i;
}

TEST_F(PathTweenTest, OrientationFollowsTheTangent) {
    struct Case {
        PathLookAxis axis;
        Vector3 (Transform::*pointing)() const;
    };
    for (const Case& c :
         {Case{PathLookAxis::Right, &Transform::right}, Case{PathLookAxis::Up, &Transform::up}}) {
        shot->SetPosition(start);
        auto tween = Tweens::Path(shot, kLob, 1, PathType::CubicBezier)->SetLookAt(c.axis);
        Vector3 previous = shot->position();
        for (int i = 1; i <= 200; ++i) {
            tween->Goto(static_cast<float>(i) / 200);
            const Vector3 travel = (shot->position() - previous).normalized();
            previous = shot->position();
            if (travel.sqrMagnitude() == 0) continue;  // Out-Quad barely moves at the very end
            const Vector3 facing = (shot->*c.pointing)();
            EXPECT_GT(Vector3::Dot(facing, travel), 0.99f) << "step " << i;
        }
        tween->Kill();
    }
}

TEST_F(PathTweenTest, LinearAndRelativePaths) {
    auto tween = Tweens::Path(shot, {{0, 0, 0}, {0, 3, 0}}, 1, PathType::Linear);
    tween->SetEase(Ease::Linear)->SetRelative();
    // Relative to the start (-4, 1): through (-4, 1) (no length), then up by 3.
    tween->Goto(0.5f);
    EXPECT_LT(Vector3::Distance(shot->position(), {-4, 2.5f, 0}), 1e-5f);
    tween->Goto(1);
    EXPECT_LT(Vector3::Distance(shot->position(), {-4, 4, 0}), 1e-5f);
}

TEST_F(PathTweenTest, ABezierListOfTheWrongLengthIsReportedAndFollowedStraight) {
    LogCapture log;
    auto tween = Tweens::Path(shot, {{0, 1, 0}, {2, 1, 0}}, 1, PathType::CubicBezier);
    EXPECT_TRUE(log.Contains("three points per segment"));
    EXPECT_EQ(tween->pathType(), PathType::Linear);
    world.RunFor(1.5);
    EXPECT_LT(Vector3::Distance(shot->position(), {2, 1, 0}), 1e-5f);
}

TEST_F(PathTweenTest, LocalPathFollowsTheParent) {
    Transform* holder = GameObject::Create("holder")->transform();
    holder->SetPosition({10, 0, 0});
    shot->SetParent(holder, false);
    shot->SetLocalPosition({0, 0, 0});
    Tweens::LocalPath(shot, {{1, 1, 0}}, 0.5f);
    world.RunFor(1);
    EXPECT_LT(Vector3::Distance(shot->position(), {11, 1, 0}), 1e-5f);
}

}  // namespace
