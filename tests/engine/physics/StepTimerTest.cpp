#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// The engine replaces Box2D's profiling timers with ones that never read the clock. If the
// library's own timers ran (a static Box2D, or a library bound to its own symbols), a step of a
// few hundred colliding boxes would show a time in the profile.
TEST(Box2dStepTimers, AStepOfManyBodiesReadsNoClock) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(50, 1);
    ground->CreateFixture(&floor, 0);

    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 400; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 20) - 10, 2 + static_cast<float>(i / 20));
        world.CreateBody(&def)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f, 8, 3);

    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.broadphase, 0.0f);
}

}  // namespace
