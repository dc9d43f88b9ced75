/*
 * Checks how Rigidbody2D and the 2D colliders work with the transform: what moves a body, how the
 * simulation's result gets back to the object, and how moves made by code reach the simulation.
 * Tests build a World, create objects in it, run frames or seconds, and then read transforms or
 * probe shapes with Physics2D::OverlapPoint. The last two tests cover input instead: fields read
 * from JSON content, and shapes or masses that must be reported without stopping the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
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

// GameObject::Create takes no world, so callers construct their World before calling this. The box
// is 0.5 on a side and thus reaches 0.25 from the object's position.
Rigidbody2D* Body(const std::string& name, Vector3 at, RigidbodyType2D type, float gravityScale = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return rb;
}

TEST(Bodies, GravityScaleAndBodyTypeDecideWhetherABodyFalls) {
    struct Case {
        const char* what;
        RigidbodyType2D type;
        float gravityScale;
        bool falls;
    };
    const Case cases[] = {
        {"dynamic", RigidbodyType2D::Dynamic, 1, true},
        {"dynamic, gravity scale 0", RigidbodyType2D::Dynamic, 0, false},
        {"kinematic", RigidbodyType2D::Kinematic, 1, false},
        {"static", RigidbodyType2D::Static, 1, false},
    };
    for (const Case& c : cases) {
        World world;
        Rigidbody2D* rb = Body("b", {1, 2, 3}, c.type, c.gravityScale);
        world.RunFor(1.0);
        Vector3 p = rb->transform()->position();
        // The tolerance leaves room for stepping. Box2D adds gravity to the speed before it moves
        // the body, so 50 steps fall 9.8 * 0.0004 * 1275 = about 5.0 units, a little more than the
        // formula's 4.9.
        if (c.falls) {
            // Free fall for 50 steps of 0.02 s: about g t^2 / 2 = 4.9 units.
            EXPECT_NEAR(p.y, 2 - 4.9f, 0.15f) << c.what;
        } else {
            // Compared exactly, so even a rounding error from writing an unmoved pose back would
            // fail.
            EXPECT_EQ(p, (Vector3{1, 2, 3})) << c.what << ": not moved at all";
            EXPECT_EQ(rb->velocity(), Vector2{}) << c.what;
        }
        EXPECT_EQ(p.z, 3.0f) << c.what << ": depth is kept";
    }
}

TEST(Bodies, VelocityMovesDynamicAndKinematicBodiesAndWritesTheTransform) {
    for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        World world;
        // Gravity scale 0 leaves the set velocity as the one cause of motion: 50 * 0.02 * 2 = 2
        // units in x and -1 in y.
        Rigidbody2D* rb = Body("b", {0, 0, 0}, type, 0);
        rb->SetVelocity({2, -1});  // set before the body exists
        world.RunFor(1.0);         // 50 steps
        EXPECT_NEAR(rb->transform()->position().x, 2.0f, 1e-3f);
        EXPECT_NEAR(rb->transform()->position().y, -1.0f, 1e-3f);
        EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    }
}

TEST(Bodies, TransformMovedByCodeTeleportsADynamicBody) {
    World world;
    Rigidbody2D* rb = Body("b", {0, 0, 0}, RigidbodyType2D::Dynamic, 0);
    rb->SetVelocity({1, 0});
    world.RunFrames(5, 0.02);  // one step per frame: x = 0.1
    // The jump must keep the velocity: five more steps of 0.02 at speed 1 lead from 10 to 10.1.
    rb->transform()->SetPosition({10, 5, 0});
    world.RunFrames(5, 0.02);
    EXPECT_NEAR(rb->transform()->position().x, 10.1f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5.0f);
    EXPECT_NEAR(rb->position().x, 10.1f, 1e-3f);
    rb->MovePosition({-3, -3});
    world.RunFrame(0.02);
    EXPECT_NEAR(rb->transform()->position().x, -3.0f + 0.02f, 1e-3f) << "moved, then one step of velocity";
}

TEST(Bodies, ChildOfAMovedParentCarriesItsStaticCollider) {
    World world;
    GameObject* anchor = GameObject::Create("anchor");
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetParent(anchor->transform());
    floor->AddComponent<BoxCollider2D>();
    // Moved after the collider was added to the child. The floor's own local position does not
    // change, so its shape has to follow through the parent.
    anchor->transform()->SetPosition({4, 0, 0});
    world.RunFrames(2);
    Collider2D* hit = Physics2D::OverlapPoint({4.3f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), floor);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Bodies, FreezeRotationKeepsAFallingBoxUpright) {
    // The unfrozen run is the control: it shows that a box tilted by 30 degrees does tip over
    // here, so the upright result comes from the freeze.
    for (bool freeze : {true, false}) {
        World world;
        GameObject* ground = GameObject::Create("ground");
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        Rigidbody2D* rb = Body("box", {0, 2, 0}, RigidbodyType2D::Dynamic);
        rb->transform()->SetEulerAngles({0, 0, 30});
        rb->SetFreezeRotation(freeze);
        world.RunFor(2.0);
        float angle = rb->transform()->eulerAngles().z;
        // The ground's top is at 0.5. The box's centre rests near 0.75 when flat and near 0.84
        // when held at 30 degrees, so 1.0 fits both runs.
        EXPECT_LT(rb->transform()->position().y, 1.0f) << "landed on the ground";
        // DeltaAngle compares across the wrap at 360: a box lying flat may read 0 or 359.9, and
        // both are about 30 degrees from the start.
        if (freeze)
            EXPECT_NEAR(angle, 30.0f, 1e-3f);
        else
            EXPECT_GT(std::fabs(Mathf::DeltaAngle(angle, 30.0f)), 5.0f) << "tipped over onto a side";
    }
}

TEST(Bodies, ContentSetsBodyAndColliderFieldsAndReportsABadBodyType) {
    // The content names its components by type, so the types are registered before the scene is
    // built.
    engine::RegisterEngineComponents();
    World world;
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
        "name": "t",
        "objects": [
            {"name": "mover", "transform": {"position": [1, 2, 0]}, "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3,
                 "velocity": [1, 0], "freezeRotation": true},
                {"type": "BoxCollider2D", "isTrigger": true, "offset": [0.5, 0], "size": [2, 1]}]},
            {"name": "ball", "components": [{"type": "CircleCollider2D", "radius": 0.75}]},
            {"name": "poly", "components": [{"type": "PolygonCollider2D", "points": [[0,0],[1,0],[0,1]]}]},
            {"name": "bad", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]}
        ]})"));
    ContentErrors errors;
    errors.SetQuiet(true);
    ObjectBuilder(errors).BuildScene(doc, "scenes/t.json");

    auto* rb = GameObject::Find("mover")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* box = GameObject::Find("mover")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), (Vector2{2, 1}));
    EXPECT_EQ(box->offset(), (Vector2{0.5f, 0}));
    EXPECT_FLOAT_EQ(GameObject::Find("ball")->GetComponent<CircleCollider2D>()->radius(), 0.75f);
    EXPECT_EQ(GameObject::Find("poly")->GetComponent<PolygonCollider2D>()->points().size(), 3u);
    // An unknown body type costs the object neither its component nor its place in the scene; the
    // field stays Dynamic. The error count of 1 below also shows that the other objects were read
    // without complaint.
    EXPECT_EQ(GameObject::Find("bad")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.entries()[0].message.find("bodyType"), std::string::npos);

    world.RunFor(1.0);
    EXPECT_NEAR(rb->transform()->position().x, 2.0f, 1e-3f) << "content velocity moves the kinematic body";
    // After the move the box's centre is at 2 + 0.5 = 2.5 and it spans 1.5 to 3.5. Without the
    // offset it would end at 3.0 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 2})->gameObject()->name(), "mover") << "box of 2 offset by 0.5";
}

TEST(Bodies, DegenerateShapesAndBadMassAreReportedNotFatal) {
    World world;
    LogCapture log;
    GameObject* go = GameObject::Create("flat");
    // Three points on one line enclose no area, so no polygon can be made of them.
    go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    GameObject* tiny = GameObject::Create("tiny");
    tiny->AddComponent<BoxCollider2D>()->SetSize({0, 1});
    Rigidbody2D* rb = Body("b", {0, 5, 0}, RigidbodyType2D::Dynamic);
    rb->SetMass(-2);
    world.RunFrames(3);
    // This point lies on the flat polygon's line, so a hit would mean that a shape was made after
    // all.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), nullptr);
    EXPECT_TRUE(log.Contains("three points"));
    EXPECT_TRUE(log.Contains("too small"));
    EXPECT_TRUE(log.Contains("mass must be above 0"));
    // The rejected -2 leaves the mass at 1.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

}  // namespace
