/*
 * Particles are emitted, stepped by hand with Simulate and then read back or drawn, so no frame
 * has to run. Make places the system at (2, 3) and sets whether it works in world or UI space.
 * Ranges with equal ends remove the randomness from the values that the tests compare.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem* Make(bool ui = false) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->SetPosition({2, 3, 0});
        auto* system = go->AddComponent<ParticleSystem>();
        system->ui = ui;
        return system;
    }
    World world;
};

TEST_F(ParticleSystemTest, ParticlesMoveFallAndDieWithTheirLife) {
    Random::InitState(5);
    ParticleSystem* system = Make();
    system->lifetime = {1, 1};
    system->speed = {10, 10};
    system->direction = 90;
    system->gravity = {0, -10};
    system->Emit(3);
    ASSERT_EQ(system->particleCount(), 3);
    EXPECT_FLOAT_EQ(system->particles()[0].position.x, 2);
    EXPECT_FLOAT_EQ(system->particles()[0].position.y, 3);

    // The velocity is updated first: 10 - 10 × 0.5 = 5. The position then uses that new value, 3 +
    // 0.5 × 5 = 5.5; with the old one it would be 8.
    system->Simulate(0.5f);
    // This refers into the system's own list, so it must not be read after the second Simulate,
    // which removes the particles.
    const Particle& p = system->particles()[0];
    EXPECT_NEAR(p.velocity.y, 5, 1e-4);             // 10 up, 5 lost to gravity
    EXPECT_NEAR(p.position.y, 3 + 0.5f * 5, 1e-4);  // moved with the velocity after the step
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-6);
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, UpIsUpOnScreenInBothSpacesAndTheBufferIsCapped) {
    for (bool ui : {false, true}) {
        ParticleSystem* system = Make(ui);
        system->speed = {4, 4};
        system->gravity = {0, -2};
        system->maxParticles = 5;
        // Of 9 requested particles 5 fit. The given position replaces the object's, so the sign of
        // y alone shows the direction.
        system->Emit(9, {0, 0});
        EXPECT_EQ(system->particleCount(), 5);
        system->Simulate(0.1f);
        const float up = system->particles()[0].position.y;
        // World units grow upwards, design units downwards.
        EXPECT_EQ(ui ? up < 0 : up > 0, true) << (ui ? "ui" : "world");
        std::vector<Particle> out;
        EXPECT_EQ(system->GetParticles(out, 3), 3);
        EXPECT_EQ(out.size(), 3u);
    }
}

TEST_F(ParticleSystemTest, ColourChangesOverTheLifeAndParticlesDrawAsCircles) {
    const std::vector<Color> keys{{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 0}};
    struct Case {
        float t;
        Color expected;
    } cases[] = {{0, {1, 1, 1, 1}},
                 {0.25f, {1, 0.5f, 0.5f, 1}},
                 {0.5f, {1, 0, 0, 1}},
                 {1, {0, 0, 1, 0}},
                 {2, {0, 0, 1, 0}}};
    // The three keys are spread evenly at 0, 0.5 and 1. At 0.25 the colour is halfway between
    // white and red, and past 1 the last key holds.
    for (const auto& c : cases) {
        Color got = ParticleSystem::ColorAt(keys, c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.t;
    }
    ParticleSystem* system = Make();
    system->colorOverLife = keys;
    system->lifetime = {2, 2};
    system->Emit(2);
    // 0.5 s of a 2 s life is 0.25, where green is halfway from 1 to 0.
    system->Simulate(0.5f);
    DrawList list;
    system->Draw(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.commands()[0].op, DrawOp::Ellipse);
    EXPECT_NEAR(list.commands()[0].color.g, 0.5f, 1e-5);  // a quarter through its life
}

}  // namespace
}  // namespace engine
