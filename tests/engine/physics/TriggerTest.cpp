/*
 * Checks which trigger enters are delivered, to whom and in what order. The fixture's helpers
 * build static floors and circular sensors, and give each a TriggerJournal that writes to one
 * shared vector. Tests compare that vector, so a missing, repeated or reordered enter fails. Tests
 * with a table of cases build a World of their own for each case and clear the journal, since the
 * vector belongs to the fixture and outlives those worlds.
 */
#include <gtest/gtest.h>

#include "TriggerJournal.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using enginetest::TriggerJournal;

namespace {

// Floor and Sensor take no world, so a case must construct its World before calling them and then
// run that same World.
class Triggers : public ::testing::Test {
  protected:
    void SetUp() override { world.AddModule<PhysicsModule>(); }

    // A static box (no Rigidbody2D) at `at`.
    GameObject* Floor(const std::string& name, Vector2 at, Vector2 size = {4, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        Journal(go);
        return go;
    }
    // A circle trigger on a body of the given type.
    GameObject* Sensor(const std::string& name, Vector2 at, RigidbodyType2D type, float gravityScale = 1) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.25f);
        // The floors are not triggers. One trigger in a pair is enough for both objects to be
        // told.
        circle->SetIsTrigger(true);
        Journal(go);
        return go;
    }
    TriggerJournal* Journal(GameObject* go) {
        auto* j = go->AddComponent<TriggerJournal>();
        // Sharing one vector is what lets a test see the order of calls across different objects.
        j->journal = &journal;
        return j;
    }

    World world;
    std::vector<std::string> journal;
};

TEST_F(Triggers, FallingSensorEntersStaticFloorOnceBothSidesInCreationOrder) {
    struct Case {
        bool floorFirst;
        std::vector<std::string> expected;
    };
    // In a pair, the object created first is told first, so swapping the creation order swaps the
    // two entries.
    for (const Case& c :
         {Case{true, {"floor<-ball", "ball<-floor"}}, Case{false, {"ball<-floor", "floor<-ball"}}}) {
        World caseWorld;
        std::vector<std::string> log;
        journal.clear();
        if (c.floorFirst) {
            Floor("floor", {0, 0});
            Sensor("ball", {0, 2}, RigidbodyType2D::Dynamic);
        } else {
            Sensor("ball", {0, 2}, RigidbodyType2D::Dynamic);
            Floor("floor", {0, 0});
        }
        // Two seconds: the ball falls into the floor, overlaps it for many steps and falls out below.
        caseWorld.RunFor(2.0);
        EXPECT_EQ(journal, c.expected) << "floor created first: " << c.floorFirst;
        GameObject* ball = GameObject::Find("ball");
        ASSERT_NE(ball, nullptr);
        // The floor's underside is at -0.5 and the ball's radius is 0.25, so below -0.75 the ball
        // is clear of it. The limit of -1 therefore proves a full pass, with one enter for each
        // side.
        EXPECT_LT(ball->transform()->position().y, -1.0f) << "the sensor passes through the floor";
    }
}

TEST_F(Triggers, NoDeliveryToOrAboutAnObjectBeingDestroyed) {
    using OnHit = TriggerJournal::OnHit;
    struct Case {
        const char* what;
        OnHit projectile, floors;
        std::vector<std::string> expected;
    };
    // floor1 is the oldest object and is told first. A shot that destroys itself has already
    // written its own entry, but floor2 then hears nothing of it. When floor1 destroys the shot,
    // the shot is gone before its own turn, so even "shot<-floor1" is missing.
    const Case cases[] = {
        {"nobody reacts: both floors are hit",
         OnHit::Nothing,
         OnHit::Nothing,
         {"floor1<-shot", "shot<-floor1", "floor2<-shot", "shot<-floor2"}},
        {"the projectile removes itself on its first hit",
         OnHit::DestroySelf,
         OnHit::Nothing,
         {"floor1<-shot", "shot<-floor1"}},
        {"the first floor removes the projectile", OnHit::Nothing, OnHit::DestroyOther, {"floor1<-shot"}},
    };
    for (const Case& c : cases) {
        World caseWorld;
        caseWorld.AddModule<PhysicsModule>();
        journal.clear();
        // Two floors overlapping the same spot; the shot appears inside both and flies nowhere.
        for (const char* name : {"floor1", "floor2"})
            Floor(name, {0, 0})->GetComponent<TriggerJournal>()->onHit = c.floors;
        // The reaction is set before the first frame runs, so no enter can arrive while it is
        // still Nothing.
        Sensor("shot", {0, 0}, RigidbodyType2D::Dynamic, 0)->GetComponent<TriggerJournal>()->onHit =
            c.projectile;
        caseWorld.RunFrames(3);
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

TEST_F(Triggers, ObjectDestroyedBeforeTheStepGetsNothing) {
    Floor("floor", {0, 0});
    GameObject* shot = Sensor("shot", {0, 0}, RigidbodyType2D::Dynamic, 0);
    // The two overlap from the start, so without this call the first step would report them.
    Object::Destroy(shot);
    world.RunFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, KinematicTriggerMovedByCodeOntoStaticColliderEntersOnce) {
    Floor("floor", {0, 0}, {1, 1});
    GameObject* mover = Sensor("mover", {-5, 0}, RigidbodyType2D::Kinematic);
    // Box2D by itself makes no contact between a kinematic and a static body, so this pair checks
    // that a trigger is reported all the same. The two overlap from x = -0.75 to 0.75, about seven
    // moves of 0.2, so the mover cannot jump across unseen. It ends at -5 + 60 * 0.2 = 7.
    for (int frame = 0; frame < 60; ++frame) {
        mover->transform()->Translate({0.2f, 0, 0});  // crosses the floor around frame 20..30
        world.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"floor<-mover", "mover<-floor"}));
    EXPECT_NEAR(mover->transform()->position().x, 7.0f, 1e-3f) << "code moves it, gravity does not";
    EXPECT_FLOAT_EQ(mover->transform()->position().y, 0.0f);
}

TEST_F(Triggers, RescalingAnOverlappingColliderDoesNotEnterAgain) {
    GameObject* floor = Floor("floor", {0, 0});
    Sensor("shot", {0, 0}, RigidbodyType2D::Dynamic, 0);
    world.RunFrames(2);
    ASSERT_EQ(journal.size(), 2u);
    // Even at 0.9 the floor reaches 1.8 to each side of the shot at its centre. The overlap is
    // never broken, so changing the shape must not count as a new enter.
    for (float s : {1.2f, 0.9f, 1.5f, 1.0f}) {
        floor->transform()->SetLocalScale({s, s, 1});
        world.RunFrames(2);
    }
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Triggers, ColliderScaledUpOntoAStillShotEntersAtTheNextStep) {
    GameObject* floor = Floor("floor", {0, 0}, {1, 1});
    Sensor("shot", {2, 0}, RigidbodyType2D::Dynamic, 0);
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // The floor's edge goes from 0.5 to 2, past the shot's near edge at 1.75. The shot itself does
    // not move, so the scale change alone has to bring the enter.
    floor->transform()->SetLocalScale({4, 1, 1});  // reaches x = 2
    world.RunFrame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"floor<-shot", "shot<-floor"}));
}

TEST_F(Triggers, DeactivatedObjectHasNoBodyAndEntersAgainWhenReactivated) {
    Floor("floor", {0, 0});
    GameObject* shot = Sensor("shot", {0, 0}, RigidbodyType2D::Dynamic, 0);
    world.RunFrames(2);
    shot->SetActive(false);
    world.RunFrames(2);
    // Deactivating writes nothing: these are still the two entries of the first enter.
    EXPECT_EQ(journal.size(), 2u);
    // The overlap counts as new after reactivation, so both sides are told again, in the same
    // order as before.
    shot->SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"floor<-shot", "shot<-floor", "floor<-shot", "shot<-floor"}));
}

TEST_F(Triggers, CollidersOfOneNegativeGroupNeverEnterEachOtherButStillEnterOthers) {
    struct Case {
        int first, second;
        bool enterEachOther;
    };
    // Only an equal negative group keeps the shots apart. Groups -1 and -2 are both negative but
    // differ, and 3 is shared but positive, so those pairs enter each other.
    for (const Case& c :
         {Case{-1, -1, false}, Case{0, 0, true}, Case{-1, -2, true}, Case{-1, 0, true}, Case{3, 3, true}}) {
        World caseWorld;
        caseWorld.AddModule<PhysicsModule>();
        journal.clear();
        Floor("floor", {0, 0});
        // Two shots appearing inside each other and inside the floor.
        Sensor("a", {0, 0}, RigidbodyType2D::Dynamic, 0)
            ->GetComponent<Collider2D>()
            ->SetCollisionGroup(c.first);
        Sensor("b", {0, 0}, RigidbodyType2D::Dynamic, 0)
            ->GetComponent<Collider2D>()
            ->SetCollisionGroup(c.second);
        caseWorld.RunFrames(3);
        // The floor's own group is not set, so it meets both shots in every case, whatever their
        // groups are.
        std::vector<std::string> expected{"floor<-a", "a<-floor", "floor<-b", "b<-floor"};
        if (c.enterEachOther) expected.insert(expected.end(), {"a<-b", "b<-a"});  // the latest pair last
        EXPECT_EQ(journal, expected) << "groups " << c.first << " and " << c.second;
    }
}

TEST_F(Triggers, LeavingAGroupWhileOverlappingEntersAtTheNextStep) {
    GameObject* a = Sensor("a", {0, 0}, RigidbodyType2D::Dynamic, 0);
    GameObject* b = Sensor("b", {0, 0}, RigidbodyType2D::Dynamic, 0);
    a->GetComponent<Collider2D>()->SetCollisionGroup(-7);
    b->GetComponent<Collider2D>()->SetCollisionGroup(-7);
    world.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    // Changing one of the two is enough, as the groups then differ. Neither object moves, so the
    // overlap they already have must be looked at again.
    b->GetComponent<Collider2D>()->SetCollisionGroup(0);
    world.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a<-b", "b<-a"}));
    // Out of range: reported, and the group stays.
    LogCapture log;
    // Cut down to 16 bits, 40000 would turn into -25536, a different negative group. Keeping -7
    // shows that the value is refused and not wrapped.
    a->GetComponent<Collider2D>()->SetCollisionGroup(40000);
    EXPECT_EQ(a->GetComponent<Collider2D>()->collisionGroup(), -7);
    EXPECT_TRUE(log.Contains("collision group 40000 is outside -32768 to 32767"));
}

}  // namespace
