// Bodies are only brought up to date when a transform on their chain changed; a change anywhere above
// must still reach them, and an unchanged chain must leave a body where the simulation put it.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

TEST(PoseSync, BodyUnderAParentFollowsEveryMoveAboveItAndOnlyThen) {
    World world;
    world.AddModule<PhysicsModule>();
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(top->transform(), false);
    GameObject* shot = GameObject::Create("shot");
    shot->transform()->SetParent(mid->transform(), false);
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    shot->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});

    world.RunFrames(10, 0.02);  // one step per frame: the simulation moves it to x = 0.2
    EXPECT_NEAR(shot->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);

    top->transform()->SetPosition({0, 3, 0});  // two levels up
    world.RunFrame(0.02);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(shot->transform()->position().x, 0.22f, 1e-4f);

    // A quarter turn of the middle object carries the body round its origin, and the shape with it.
    mid->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NE(Physics2D::OverlapPoint({0, 3.22f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.22f, 3}), nullptr);
    world.RunFrame(0.02);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-4f) << "teleported onto the turned chain, then one step on";
    EXPECT_NEAR(rb->position().y, 3.22f, 1e-4f);
}

// A round body turned by code keeps its motion and its turn; a shape that depends on the angle, added
// after the turn, sits where the turned object's axes put it.
TEST(PoseSync, TurnedRoundBodyKeepsMovingAndLaterShapesFollowTheTurn) {
    World world;
    world.AddModule<PhysicsModule>();
    GameObject* shot = GameObject::Create("shot");
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    shot->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    world.RunFrames(5, 0.02);
    for (float angle : {30.0f, 60.0f, 90.0f}) {  // steering, a step at a time
        shot->transform()->SetEulerAngles({0, 0, angle});
        world.RunFrame(0.02);
    }
    EXPECT_NEAR(shot->transform()->position().x, 0.16f, 1e-4f);
    EXPECT_NEAR(shot->transform()->position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(shot->transform()->eulerAngles().z, 90.0f, 1e-3f) << "the step leaves the turn alone";

    auto* fin = shot->AddComponent<BoxCollider2D>();
    fin->SetSize({0.2f, 0.2f});
    fin->SetOffset({1, 0});  // along the object's x axis, which now points up
    EXPECT_EQ(Physics2D::OverlapPoint({1.16f, 0}), nullptr);
    Collider2D* hit = Physics2D::OverlapPoint({0.16f, 1});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, fin);
    world.RunFrame(0.02);
    EXPECT_NE(Physics2D::OverlapPoint({0.18f, 1}), nullptr) << "and still after a step";

    // A spin set on a body that was turned starts from the turned angle.
    rb->SetAngularVelocity(90);
    world.RunFrames(50, 0.02);
    EXPECT_NEAR(Mathf::DeltaAngle(shot->transform()->eulerAngles().z, 180.0f), 0.0f, 0.1f);
}

}  // namespace
