/*
 * Transitions from a package are played on a panel while the world's frames move them along, and
 * the tests compare position, scale, alpha and visibility at chosen moments. Play applies the
 * first values at once, later frames advance the items, and the completion callback runs once at
 * the end of the whole run. Items without a target act on the panel itself.
 */
#include <cmath>

#include "FuiFixture.h"
#include "engine/core/Time.h"
#include "engine/fui/Transition.h"

using namespace engine;
using namespace engine::fui;

namespace {

// In popIn scale and alpha run from 0 to 0.2 s, the move from 0.2 to 0.6 s, and the box is hidden
// at 0.6 s. The move has no "from", so it starts wherever the box is then.
const char* kPanel = R"({"components": {"Panel": {
  "size": [400, 300],
  "children": [{"type": "graph", "name": "box", "xy": [100, 50], "size": [40, 40]}],
  "transitions": [
    {"name": "shake", "items": [{"target": "box", "action": "shake", "duration": 0.5, "amplitude": 8}]},
    {"name": "popIn", "items": [
       {"action": "scale", "time": 0, "duration": 0.2, "from": [0.5, 0.5], "to": [1, 1], "ease": "linear"},
       {"action": "alpha", "time": 0, "duration": 0.2, "from": 0, "to": 1, "ease": "linear"},
       {"target": "box", "action": "xy", "time": 0.2, "duration": 0.4, "to": [300, 50], "ease": "linear"},
       {"target": "box", "action": "visible", "time": 0.6, "to": false}]}]}}})";

class Transitions : public fuitest::Fui {
  protected:
    std::shared_ptr<GComponent> panel;
    void SetUp() override {
        Fui::SetUp();
        Package("Anim", kPanel);
        panel = Make("Anim", "Panel");
    }
    // The time scale is static, so a test that sets it to 0 would leave it paused for later tests.
    void TearDown() override {
        Time::SetTimeScale(1);
        Fui::TearDown();
    }
};

TEST_F(Transitions, KeyframesReachTheirValuesInOrderAndCompleteOnce) {
    Transition* pop = panel->GetTransition("popIn");
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->totalDuration(), 0.6f);
    int completions = 0;
    pop->Play([&] { ++completions; });
    EXPECT_TRUE(pop->playing());
    EXPECT_FLOAT_EQ(panel->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0);

    // Halfway through the 0.2 s items: scale 0.5 + 0.5 × 0.5 = 0.75 and alpha 0.5.
    world.RunFor(0.1);
    EXPECT_NEAR(panel->scaleX(), 0.75f, 0.02f);
    EXPECT_NEAR(panel->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(panel->GetChild("box")->x(), 100) << "the move starts at 0.2 s";

    world.RunFor(0.3);  // 0.4 s in: half of the move from where the box was
    EXPECT_FLOAT_EQ(panel->scaleX(), 1);
    EXPECT_NEAR(panel->GetChild("box")->x(), 200, 5);
    EXPECT_TRUE(panel->GetChild("box")->visible());

    world.RunFor(0.3);
    EXPECT_FALSE(pop->playing());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(panel->GetChild("box")->x(), 300);
    EXPECT_FALSE(panel->GetChild("box")->visible());
    world.RunFor(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Transitions, ShakeMovesTheTargetAndLeavesItInPlace) {
    GObject* box = panel->GetChild("box");
    panel->GetTransition("shake")->Play();
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        world.RunFrame(1.0 / 60);
        // The shake is read from the transform, where the offset shows. Subtracting the resting
        // place (100, 50) leaves the offset alone.
        Vector2 shown = box->LocalTransform().Apply({0, 0});
        largest = std::max(largest, (shown - Vector2{100, 50}).magnitude());
    }
    EXPECT_GT(largest, 2.0f) << "the box visibly shakes";
    // Each axis may reach 8, so the diagonal may reach 8 × √2, about 11.3.
    EXPECT_LE(largest, 8.0f * std::sqrt(2.0f) + 0.01f) << "within the amplitude";
    world.RunFor(0.5);
    EXPECT_FALSE(panel->GetTransition("shake")->playing());
    EXPECT_EQ(box->shakeOffset, Vector2(0, 0));
    EXPECT_EQ(box->xy(), Vector2(100, 50));
}

TEST_F(Transitions, RunOnUnscaledTimeSoAPausedGameStillAnimates) {
    Time::SetTimeScale(0);
    int completions = 0;
    panel->GetTransition("popIn")->Play([&] { ++completions; });
    world.RunFor(0.7);
    EXPECT_EQ(completions, 1);
}

TEST_F(Transitions, StopRepeatDelayAndDisposal) {
    Transition* pop = panel->GetTransition("popIn");
    int completions = 0;

    // Stop jumps to the end without the callback unless asked.
    pop->Play([&] { ++completions; });
    world.RunFor(0.1);
    // At 0.1 s the move has not begun, yet the box ends at x 300, because the jump applies the
    // items that were still to come.
    pop->Stop(true, false);
    EXPECT_FLOAT_EQ(panel->GetChild("box")->x(), 300);
    EXPECT_EQ(completions, 0);

    // Two rounds after a delay: 0.3 + 2 × 0.6 s.
    panel->GetChild("box")->SetXY(100, 50);
    pop->Play([&] { ++completions; }, 2, 0.3f);
    // The whole run takes 1.5 s, so it still plays at 1.4 s and is over at 1.55 s. The callback
    // counts the run, not its two rounds.
    world.RunFor(1.4);
    EXPECT_TRUE(pop->playing());
    world.RunFor(0.15);
    EXPECT_FALSE(pop->playing());
    EXPECT_EQ(completions, 1);

    // A disposed owner stops its transitions for good.
    pop->Play([&] { ++completions; });
    EXPECT_EQ(Transition::playingCount(), 1);
    panel->Dispose();
    EXPECT_EQ(Transition::playingCount(), 0);
    world.RunFor(1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
