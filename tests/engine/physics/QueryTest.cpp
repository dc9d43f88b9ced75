/*
 * Checks the point and ray queries of Physics2D: which collider answers when several overlap,
 * which layer is left out, and how soon a change shows. Objects are placed through a small helper
 * and looked up by name, mostly without running a frame, so the queries themselves have to bring
 * changed poses and shapes up to date. Where colliders overlap at a point, smaller z comes first
 * and, at equal depth, the one created later.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

class Queries : public ::testing::Test {
  protected:
    void SetUp() override { world.AddModule<PhysicsModule>(); }

    BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {2, 2},
                       int layer = Layers::Default) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    // Turns "nothing found" into "-", so hits and misses can be compared as plain strings.
    static std::string NameAt(Vector2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->gameObject()->name() : "-";
    }

    World world;
};

TEST_F(Queries, PointQueryAnswersTheTopMostColliderSkippingIgnoreRaycast) {
    struct Case {
        const char* what;
        float zFirst, zSecond;
        int layerFirst, layerSecond;
        std::string expected;
    };
    const int ignore = Layers::IgnoreRaycast;
    const Case cases[] = {
        {"same depth: the later one is on top", 0, 0, 0, 0, "second"},
        {"smaller z is nearer the camera", -1, 0, 0, 0, "first"},
        {"smaller z wins over creation order", 0, -0.5f, 0, 0, "second"},
        {"the top one is on IgnoreRaycast", 0, 0, 0, ignore, "first"},
        {"both ignored", 0, 0, ignore, ignore, "-"},
    };
    for (const Case& c : cases) {
        // While it lives this World takes the place of the fixture's one for new objects and
        // queries, and its end removes the boxes of the case.
        World caseWorld;
        Box("first", {0, 0, c.zFirst}, {2, 2}, c.layerFirst);
        Box("second", {0.5f, 0, c.zSecond}, {2, 2}, c.layerSecond);
        // The first box spans x from -1 to 1 and the second from -0.5 to 1.5, so 0.2 lies in both
        // and 1.3 only in the second. Depth decides the order, not whether a point is inside.
        EXPECT_EQ(NameAt({0.2f, 0.1f}), c.expected) << c.what;
        EXPECT_EQ(NameAt({1.3f, 0}), c.layerSecond == ignore ? "-" : "second")
            << c.what << " (only second there)";
        EXPECT_EQ(NameAt({5, 5}), "-") << c.what;
    }
}

TEST_F(Queries, OverlapPointAllListsTopMostFirstAndZeroRayIsThePointQuery) {
    // Created in an order that differs from the depth order, so a list in creation order would
    // fail.
    Box("back", {0, 0, 2});
    Box("front", {0, 0, -2});
    Box("middle", {0, 0, 0});
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"front", "middle", "back"}));

    // Either a zero direction or a zero distance is enough to make the ray a point query, which
    // reports its origin as the hit point.
    for (auto [direction, distance] :
         {std::pair{Vector2{0, 0}, 0.0f}, std::pair{Vector2{0, 0}, 10.0f}, std::pair{Vector2{1, 0}, 0.0f}}) {
        RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, direction, distance);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject()->name(), "front");
        EXPECT_EQ(hit.point, (Vector2{0.5f, 0.5f}));
    }
    EXPECT_FALSE(Physics2D::Raycast({9, 9}, {0, 0}, 0));
}

TEST_F(Queries, RayAlongADirectionHitsTheNearestColliderOnItsWay) {
    Box("near", {3, 0}, {1, 1});
    Box("far", {6, 0}, {1, 1});
    // Spans x from 1 to 2, in front of the others, so it would be hit first if its layer were not
    // left out.
    Box("skipped", {1.5f, 0}, {1, 1}, Layers::IgnoreRaycast);
    // The direction is not of unit length, yet the distance comes back in world units: the near
    // box starts at 3 - 0.5 = 2.5.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "near");
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f)) << "the nearest is beyond the distance";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
}

TEST_F(Queries, QueriesSeeNewCollidersMovedTransformsAndScaleAtOnce) {
    BoxCollider2D* box = Box("box", {0, 0}, {1, 1});
    EXPECT_EQ(NameAt({0.4f, 0}), "box") << "created this frame, before any step";
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(NameAt({0.4f, 0}), "-");
    EXPECT_EQ(NameAt({10.4f, 0}), "box");
    // The parent's scale doubles the box; turning it a quarter moves the wide side up.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 1, 1});
    // Passing false keeps the local values, so the parent's scale applies to the box. The old
    // local position of 10 is kept as well and has to be cleared next.
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(NameAt({0.9f, 0}), "box");
    EXPECT_EQ(NameAt({0, 0.9f}), "-");
    parent->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(NameAt({0, 0.9f}), "box");
    EXPECT_EQ(NameAt({0.9f, 0}), "-");
    // Bounds follow the world axes: the 2 by 1 box after a quarter turn is 1 wide and 2 high.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size.y, 2.0f, 1e-4f);
}

TEST_F(Queries, ShapesTestPointsWithOffsetAndInactiveObjectsAreNotFound) {
    struct Case {
        const char* what;
        Vector2 inside, outside;
    };
    GameObject* circleObject = GameObject::Create("circle");
    auto* circle = circleObject->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    circle->SetOffset({5, 0});
    GameObject* polyObject = GameObject::Create("poly");
    polyObject->transform()->SetPosition({0, 10, 0});
    // An L shape: concave, so it is split into pieces; its notch is empty.
    polyObject->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // The circle's outside point is about 1.13 from its centre but within its bounding square, so
    // a test of bounds alone would fail. For the L, (1.5, 11.5) is local (1.5, 1.5), in the notch.
    for (const Case& c : {Case{"circle", {5.9f, 0}, {4.2f, 0.8f}}, Case{"poly", {0.5f, 11.5f}, {1.5f, 11.5f}},
                          Case{"poly", {1.5f, 10.5f}, {2.1f, 10.5f}}}) {
        EXPECT_EQ(NameAt(c.inside), c.what);
        EXPECT_EQ(NameAt(c.outside), "-") << c.what;
    }
    EXPECT_TRUE(circle->OverlapPoint({5, 0.9f}));
    // The object's own position is outside, because the offset moves the circle to x = 5.
    EXPECT_FALSE(circle->OverlapPoint({0, 0}));
    circleObject->SetActive(false);
    EXPECT_EQ(NameAt({5, 0}), "-");
    circleObject->SetActive(true);
    EXPECT_EQ(NameAt({5, 0}), "circle");
    circle->SetEnabled(false);
    EXPECT_EQ(NameAt({5, 0}), "-");
}

TEST_F(Queries, ObjectBeingDestroyedIsNotFound) {
    Box("floor", {0, 0});
    BoxCollider2D* top = Box("top", {0, 0});
    ASSERT_EQ(NameAt({0, 0}), "top");
    // The object is removed later, but queries must skip it from this call on, before any frame
    // has run.
    Object::Destroy(top->gameObject());
    EXPECT_EQ(NameAt({0, 0}), "floor");
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(NameAt({0, 0}), "floor");
}

}  // namespace
