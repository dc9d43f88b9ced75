/*
 * Checks two decorations against the clock: the gift box that flies to its place and then pulses,
 * and the fireworks whose sounds reach a distant listener late. The gift is tested inside a real
 * battle scene, the fireworks in a small world built by hand with fixed lifetimes, speeds and
 * distances, so that the moment of each event can be worked out. Sounds go to a null audio
 * backend, which plays nothing but counts the starts.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Fireworks.h"
#include "battle/Gift.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"

namespace {

engine::Vector2 Centre(engine::GameObject* go) {
    engine::DrawRect r = go->GetComponent<engine::UIRect>()->WorldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

class GiftTest : public BattleFixture {};

TEST_F(GiftTest, FliesToTheGiftPositionAndPulsesWithOneEndlessTween) {
    StartBattle(PlayerModel::FirstRun(), 1);
    engine::GameObject* box = engine::GameObject::Find("Canvas/Gift");
    ASSERT_TRUE(box);
    Gift* gift = box->GetComponent<Gift>();
    ASSERT_TRUE(gift);
    ASSERT_EQ(gift->toPosition.get(), gm_->GiftPozisyon.get());
    // Waits a tenth of a second beyond the flight time, so the box has arrived but the pulse has
    // not begun.
    RunSeconds(gift->spead + 0.1);
    EXPECT_NEAR(box->transform()->localScale().x, Gift::kScale, 1e-4);
    const engine::Vector2 at = Centre(box), goal = Centre(gift->toPosition.get());
    EXPECT_NEAR(at.x, goal.x, 1.0f);
    EXPECT_NEAR(at.y, goal.y, 1.0f);
    EXPECT_FALSE(gift->pulse());

    RunSeconds(Gift::kPulseAfterSeconds);
    ASSERT_TRUE(gift->pulse());
    // Kept to compare with the tween found 25 seconds later; an equal handle shows that the pulse
    // was not started anew.
    const auto first = gift->pulse();
    float low = 1, high = 0;
    // Samples the scale on 120 frames, two seconds in all, to catch both ends of the pulse.
    for (int i = 0; i < 120; ++i) {
        RunSeconds(1.0 / 60);
        low = std::min(low, box->transform()->localScale().x);
        high = std::max(high, box->transform()->localScale().x);
    }
    EXPECT_LT(low, Gift::kScale + 0.005f);
    EXPECT_GT(high, Gift::kPulseScale - 0.005f);
    RunSeconds(25);
    EXPECT_EQ(gift->pulse(), first);
    EXPECT_LE(box->transform()->localScale().x, Gift::kPulseScale + 1e-4);
    // Kill returns how many tweens it ended on this transform, so 1 shows that none piled up.
    EXPECT_EQ(engine::tween::Tweens::Kill(box->transform()), 1)
        << "one pulse tween, however long the battle lasts";
}

class FireworksTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        world = std::make_unique<engine::World>();
        world->SetRenderingEnabled(false);
        audio = world->AddModule<engine::AudioModule>(engine::AudioModule::Mode::Null);
        engine::Random::InitState(3);
        engine::GameObject* go = engine::GameObject::Create("Fireworks");
        go->AddComponent<engine::AudioSource>();
        fireworks = go->AddComponent<Fireworks>();
        // Turns off launches by timer, so the only rockets are those the tests fire.
        fireworks->launchEvery = 0;
        // Speed and distance are the same number, which makes the delay of a sound exactly one
        // second.
        fireworks->speedOfSound = 343.2f;
        fireworks->listenerPosition = {343.2f, 0};
        engine::GameObject* tubeObject = engine::GameObject::Create("Tube");
        tube = tubeObject->AddComponent<engine::ParticleSystem>();
        tube->lifetime = {0.5f, 0.5f};
        tube->speed = {0, 0};  // the rocket bursts where it starts: 343.2 units from the listener
        engine::GameObject* sparksObject = engine::GameObject::Create("Sparks");
        sparks = sparksObject->AddComponent<engine::ParticleSystem>();
        fireworks->mortars = {engine::Ref<engine::ParticleSystem>(tube)};
        fireworks->sparks = engine::Ref<engine::ParticleSystem>(sparks);
        fireworks->sparksPerBurst = 40;
        fireworks->mortarSounds = {engine::AudioClip::Load("sounds/fisek_atis")};
        fireworks->explodeSounds = {engine::AudioClip::Load("sounds/fisek_patlama")};
        ASSERT_TRUE(fireworks->mortarSounds[0] && fireworks->explodeSounds[0]);
    }
    void TearDown() override {
        // The world goes before the base fixture cleans up, as its objects and modules still live
        // in what that fixture provides.
        world.reset();
        FreshSaveFixture::TearDown();
    }
    // The cast is valid only because SetUp adds the audio module in Null mode.
    int Played() const { return static_cast<const engine::NullAudioBackend&>(audio->backend()).startCount(); }

    std::unique_ptr<engine::World> world;
    engine::AudioModule* audio = nullptr;
    Fireworks* fireworks = nullptr;
    engine::ParticleSystem* tube = nullptr;
    engine::ParticleSystem* sparks = nullptr;
};

TEST_F(FireworksTest, AListener343UnitsAwayHearsEachSoundOneSecondLater) {
    world->RunFrames(1);
    fireworks->LaunchRocket(0);
    EXPECT_EQ(tube->particleCount(), 1);
    EXPECT_NEAR(fireworks->distance, 343.2f, 1e-3);
    const double launched = engine::Time::timeAsDouble();
    // Seconds after launch, with the sounds started and the sparks alive by then. The rocket
    // bursts at 0.5 s into 40 sparks, which live 0.9 s and are gone by 1.4 s. The launch is heard
    // at 1.0 s and the burst at 1.5 s.
    struct Check {
        double after;
        int played;
        int sparks;
    } checks[] = {{0.45, 0, 0}, {0.55, 0, 40}, {0.97, 0, 40}, {1.03, 1, 40}, {1.47, 1, 0}, {1.53, 2, 0}};
    // The sparks live a second; by 1.5 s they are gone.
    sparks->lifetime = {0.9f, 0.9f};
    // A frame of 1/60 s can overshoot the wanted time by up to 0.017 s, which still fits the gap
    // of at least 0.03 s between a check and its event.
    for (const auto& c : checks) {
        while (engine::Time::timeAsDouble() - launched < c.after) world->RunFrame(1.0 / 60);
        EXPECT_EQ(Played(), c.played) << "after " << c.after << " s";
        EXPECT_EQ(sparks->particleCount(), c.sparks) << "after " << c.after << " s";
    }
    EXPECT_TRUE(fireworks->pendingSounds().empty());
}

TEST_F(FireworksTest, LaunchSoundsUseTheirVolumeAndPitchRanges) {
    fireworks->listenerPosition = tube->EmitPoint();  // no delay
    for (int i = 0; i < 20; ++i) fireworks->LaunchRocket(0);
    // Even without a delay the sounds are queued first; no frame runs between the launches and
    // this check, so all 20 are still waiting.
    ASSERT_EQ(fireworks->pendingSounds().size(), 20u);
    for (const auto& sound : fireworks->pendingSounds()) {
        EXPECT_FLOAT_EQ(sound.volume, 0.6f);
        EXPECT_GE(sound.pitch, 0.6f);
        EXPECT_LE(sound.pitch, 0.8f);
    }
    engine::LogCapture log;
    // Only tube 0 exists, so index 3 has to end in a log message and not in an access past the
    // list.
    fireworks->LaunchRocket(3);
    EXPECT_TRUE(log.Contains("there is no mortar tube 3"));
}

}  // namespace
