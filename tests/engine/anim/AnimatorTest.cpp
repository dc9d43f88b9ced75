/*
 * Drives an Animator on one game object and reads the outcome from its call history, its trigger
 * and bool state, and the transform, child or sprite that the clips change. Clips start as JSON
 * text, parsed singly into the animator's clip list or built as part of a scene document. The
 * tests move time by running frames on the world, so each check sees the state after a known span.
 * The time scale is static and outlives a test, so the fixture puts it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A parse failure marks the test as failed but does not stop it: the caller gets a default clip
// and runs on. The check for empty errors keeps the message from indexing an empty list.
AnimClip Clip(const char* json) {
    ContentErrors errors;
    auto clip = AnimClip::FromJson(nlohmann::json::parse(json), "test", errors);
    EXPECT_TRUE(clip.has_value()) << (errors.empty() ? "" : errors.entries()[0].message);
    return clip.value_or(AnimClip{});
}

class Animators : public ::testing::Test {
  protected:
    void SetUp() override {
        go = GameObject::Create("Weapon");
        animator = go->AddComponent<Animator>();
    }
    void TearDown() override { Time::SetTimeScale(1); }
    float ScaleX() const { return go->transform()->localScale().x; }

    // As a member, the world is constructed before SetUp runs, so it exists when
    // GameObject::Create is called without being handed one.
    World world;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animators, EveryCallIsRecordedInOrder) {
    animator->ResetTrigger("atesle");
    animator->SetTrigger("atesle");
    animator->SetBool("start", true);
    animator->SetBool("start", false);
    using K = Animator::CallKind;
    // The animator has no clips here, so the history has to come from the calls themselves and not
    // from anything that plays.
    const std::vector<std::pair<K, std::string>> expected = {
        {K::ResetTrigger, "atesle"}, {K::SetTrigger, "atesle"}, {K::SetBool, "start"}, {K::SetBool, "start"}};
    // Asserted, not expected, because the loop below indexes the history up to this size.
    ASSERT_EQ(animator->History().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(animator->History()[i].kind, expected[i].first) << i;
        EXPECT_EQ(animator->History()[i].name, expected[i].second) << i;
    }
    // Both SetBool records share kind and name; only the stored value tells them apart.
    EXPECT_TRUE(animator->History()[2].value);
    EXPECT_FALSE(animator->History()[3].value);
    EXPECT_FALSE(animator->GetBool("start"));
    EXPECT_EQ(animator->CountCalls(K::SetTrigger, "atesle"), 1);
}

TEST_F(Animators, TriggerWithoutClipStaysSetUntilReset) {
    animator->SetTrigger("basla");
    EXPECT_TRUE(animator->IsTriggerSet("basla"));
    animator->ResetTrigger("basla");
    EXPECT_FALSE(animator->IsTriggerSet("basla"));
}

TEST_F(Animators, ScalePulsePlaysOnScaledTimeAndDoesNotGrowWhenRetriggered) {
    animator->clips.push_back(Clip(
        R"({"name": "fire", "trigger": "atesle", "kind": "scalePulse", "duration": 0.4, "amount": 1.5})"));
    // A base scale other than 1 shows that the pulse multiplies: 2 × 1.5 peaks at 3 and ends at 2
    // again.
    go->transform()->SetLocalScale({2, 2, 1});
    animator->ResetTrigger("atesle");
    animator->SetTrigger("atesle");
    EXPECT_FALSE(animator->IsTriggerSet("atesle")) << "a clip consumes its trigger";
    EXPECT_TRUE(animator->IsPlaying("fire"));
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        world.RunFrame(1.0 / 60);
        peak = std::max(peak, ScaleX());
        // Seven frames, about 0.12 s, into a 0.4 s pulse the scale is away from its base. Taking
        // that scale as the new base would push the peak above 3.
        if (i == 6) animator->SetTrigger("atesle");  // fired again mid-pulse
    }
    EXPECT_GT(peak, 2.9f);
    EXPECT_LE(peak, 3.0f + 1e-4f) << "never above base × amount";
    // The loop ran 30 frames (0.5 s), but the second pulse began after frame 7 and needs about 24
    // more, so extra time is run before checking that it ended.
    world.RunFor(0.5);
    EXPECT_FALSE(animator->IsPlaying("fire"));
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    // The interrupted pulse counts as a play too, hence 2.
    EXPECT_EQ(animator->PlayCount("fire"), 2);

    Time::SetTimeScale(0);
    animator->SetTrigger("atesle");
    // One second is well over the 0.4 s duration, so only a stopped clock can keep the clip
    // playing.
    world.RunFor(1);
    EXPECT_TRUE(animator->IsPlaying("fire")) << "clips follow the scaled engine clock";
}

TEST_F(Animators, BoolsLoopWhileTrueAndUndoShowsAndSlides) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(go->transform());
    // The hand starts inactive so that the show clip has a change to make, and to undo later.
    hand->SetActive(false);
    animator->clips = {
        Clip(
            R"({"name": "spin", "bool": "start", "kind": "rotate", "duration": 0.5, "amount": -360, "loop": true})"),
        Clip(R"({"name": "show", "bool": "start", "kind": "show", "duration": 0.1, "target": "Hand"})"),
        Clip(R"({"name": "out", "bool": "start", "kind": "slide", "duration": 0.2, "offset": [0, 3, 0]})")};
    animator->SetBool("start", true);
    // 1.3 s outlasts the 0.1 s show and the 0.2 s slide, so the checks see them holding their end
    // state, while the 0.5 s spin is in its third round.
    world.RunFor(1.3);
    EXPECT_TRUE(animator->IsPlaying("spin")) << "a looping clip runs while its bool is true";
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_NEAR(go->transform()->localPosition().y, 3, 1e-4);
    float angle = go->transform()->localEulerAngles().z;
    // A full turn in 0.5 s averages 12 degrees per frame, so one frame is enough to see movement.
    world.RunFrame(1.0 / 60);
    EXPECT_NE(go->transform()->localEulerAngles().z, angle) << "still turning";

    animator->SetBool("start", false);
    world.RunFor(0.5);
    EXPECT_FALSE(animator->IsPlaying("spin"));
    EXPECT_FALSE(hand->activeSelf()) << "the show is undone";
    EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-4) << "the slide goes back";
}

TEST_F(Animators, FlashTintsTheSpriteAndRestoresIt) {
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = Color(0, 0, 1, 1);
    // This clip has no name; its trigger is enough to start it.
    animator->clips.push_back(
        Clip(R"({"trigger": "basla", "kind": "flash", "duration": 0.2, "color": "#FF0000"})"));
    animator->SetTrigger("basla");
    world.RunFor(0.1);
    EXPECT_GT(sprite->color.r, 0.9f);
    // 0.3 s in total is past the 0.2 s flash, so the original blue must be back.
    world.RunFor(0.2);
    EXPECT_EQ(sprite->color, Color(0, 0, 1, 1));
}

TEST_F(Animators, ContentClipsAreReadAndBadOnesNamed) {
    // Registered before building, since the scene refers to the component only by the text
    // "Animator".
    engine::RegisterEngineComponents();
    struct Case {
        const char* clip;
        const char* error;  // "" when valid
    };
    // A clip needs one of trigger and bool: giving neither and giving both fail with the same
    // message.
    for (const Case& c :
         {Case{R"({"trigger": "t", "kind": "scalePulse"})", ""},
          Case{R"({"trigger": "t", "kind": "wobble"})", "unknown clip kind 'wobble'"},
          Case{R"({"kind": "rotate"})", "exactly one"},
          Case{R"({"trigger": "t", "bool": "b", "kind": "rotate"})", "exactly one"},
          Case{R"({"trigger": "t", "kind": "slide", "offset": "up"})", "offset"},
          Case{R"({"trigger": "t", "kind": "flash", "duration": -1})", "must not be negative"}}) {
        ContentErrors errors;
        errors.SetQuiet(true);
        ObjectBuilder builder(errors);
        auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
            std::string(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [)") +
            c.clip + "]}]}]}"));
        auto roots = builder.BuildScene(doc, "scene.json");
        // A bad clip costs neither the object nor its Animator; only the clip is left out, as the
        // empty clip list below confirms.
        ASSERT_EQ(roots.size(), 1u);
        auto* built = roots[0]->GetComponent<Animator>();
        ASSERT_NE(built, nullptr);
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << c.clip;
            EXPECT_EQ(built->clips.size(), 1u);
        } else {
            ASSERT_FALSE(errors.empty()) << c.clip;
            EXPECT_NE(errors.entries()[0].message.find(c.error), std::string::npos)
                << errors.entries()[0].message;
            EXPECT_NE(errors.entries()[0].where.find("scene.json"), std::string::npos)
                << errors.entries()[0].where;
            EXPECT_TRUE(built->clips.empty());
        }
    }
}

}  // namespace
