/*
 * Runs tween actions on UI objects, transforms and a physics body, then compares positions, texts
 * and registry counts at known times. An action only describes a change; RunTween binds it to a
 * target on the engine's clock, while RunTweenX puts it on a manual clock that UpdateTweenX moves.
 * CountOf covers one target on both clocks, and CountX covers the manual clock alone. Both
 * registries are shared by the whole process, so the fixture empties them after each test, and a
 * count of 0 also shows that a finished or killed tween left no entry behind.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GTextField.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "framework/FrameworkFixture.h"
#include "framework/currency/Currency.h"
#include "framework/tween/tw.h"

namespace {
using namespace engine;
using namespace engine::fui;
using engine::tween::Ease;
using engine::tween::TweenPtr;

// Adds the physics module to the framework world, which the body test needs, and builds small
// targets. The UI helpers hand back shared pointers, so a test can still query a panel after it
// has been disposed.
class Tw : public frameworktest::World {
  protected:
    void SetUp() override {
        World::SetUp();
        world.AddModule<PhysicsModule>();
    }
    void TearDown() override {
        // Must come before the base teardown, so that no tween is left running when the world and
        // its objects go.
        tw::ClearAllTween();
        World::TearDown();
    }
    static std::shared_ptr<GGraph> Panel() {
        auto panel = std::make_shared<GGraph>();
        panel->SetSize(100, 100);
        return panel;
    }
    static std::shared_ptr<GTextField> Label() { return std::make_shared<GTextField>(); }
    static Transform* Object(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
};

TEST_F(Tw, SequenceScalesWaitsCallsThenDisposesThePanel) {
    auto panel = Panel();
    int calls = 0;
    // The steps run end to end: the scale until 0.2 s, the wait until 0.7 s, then the callback and
    // the disposal at once. The checks fall at 0.1 s (halfway from 1 to 1.2, so 1.1), 0.25 s and
    // 0.75 s.
    tw::RunTween(panel.get(), tw::Sequence(tw::ScaleTo(0.2f, 1.2f, Ease::Linear), tw::Delay(0.5f),
                                           tw::SeqCallback([&] { ++calls; }), tw::RemoveSelf(0)));
    EXPECT_EQ(tw::CountOf(panel.get()), 1);
    Seconds(0.1);
    EXPECT_NEAR(panel->scaleX(), 1.1f, 0.01f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(panel->scaleX(), 1.2f);
    EXPECT_EQ(calls, 0);  // still waiting
    EXPECT_FALSE(panel->isDisposed());
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(tw::CountOf(panel.get()), 0);  // the disposal removed the panel's entry
}

TEST_F(Tw, ActionsOnAUiObjectAtKnownTimes) {
    struct Case {
        const char* what;
        TWActionPtr action;
        float (*read)(const GObject&);
        float atHalf, atEnd;
    };
    // The expected values assume a panel at (10, 20) with scale 1 and rotation 0. A "to" action
    // ends at its argument, a "by" action adds to the start: MoveBy y goes from 20 to 20 + 40 = 60
    // and passes 40 halfway. OutQuad has covered 0.75 of the way at half time, so the last row
    // reads 10 + 0.75 * 100 = 85.
    const std::vector<Case> cases = {
        {"MoveTo x", tw::MoveTo(1, 100, 40), [](const GObject& o) { return o.x(); }, 55, 100},
        {"MoveBy y", tw::MoveBy(1, 0, 40), [](const GObject& o) { return o.y(); }, 40, 60},
        {"MoveToX", tw::MoveToX(1, 30), [](const GObject& o) { return o.x(); }, 20, 30},
        {"MoveByY", tw::MoveByY(1, -20), [](const GObject& o) { return o.y(); }, 10, 0},
        {"ScaleTo", tw::ScaleTo(1, 3, 2), [](const GObject& o) { return o.scaleY(); }, 1.5f, 2},
        {"ScaleBy", tw::ScaleBy(1, 1.0f), [](const GObject& o) { return o.scaleX(); }, 1.5f, 2},
        {"RotateTo", tw::RotateTo(1, 90), [](const GObject& o) { return o.rotation(); }, 45, 90},
        {"RotateZBy", tw::RotateZBy(1, 90), [](const GObject& o) { return o.rotation(); }, 45, 90},
        {"AlphaTo ignores the ease", tw::AlphaTo(1, 0, Ease::InExpo),
         [](const GObject& o) { return o.alpha(); }, 0.5f, 0},
        {"MoveTo eased", tw::MoveTo(1, 110, 20, Ease::OutQuad), [](const GObject& o) { return o.x(); }, 85,
         110},
    };
    for (const Case& c : cases) {
        auto panel = Panel();
        panel->SetXY(10, 20);
        tw::RunTween(panel.get(), c.action);
        Seconds(0.5);
        EXPECT_NEAR(c.read(*panel), c.atHalf, 0.6f) << c.what;
        // This brings the time to 1.1 s, past the 1 s duration, so the end value is exact and not
        // one frame short.
        Seconds(0.6);
        EXPECT_NEAR(c.read(*panel), c.atEnd, 1e-3f) << c.what;
        EXPECT_EQ(tw::CountOf(panel.get()), 0) << c.what << ": a finished tween leaves the registry";
    }
}

TEST_F(Tw, ActionsOnATransform) {
    Transform* t = Object("t", {1, 2, 5});
    tw::RunTween(t, tw::MoveTo(1, 3, 4));  // z kept
    Seconds(1.1);
    EXPECT_EQ(t->localPosition(), (Vector3{3, 4, 5}));
    tw::RunTween(t, tw::MoveTo(1, 0, 0, 1));  // the z form moves z too
    Seconds(1.1);
    EXPECT_EQ(t->localPosition(), (Vector3{0, 0, 1}));

    // A z of 7 tells the two scale actions apart: ScaleTo with x and y sets z to 1, while ScaleBy
    // leaves z alone and adds to the others, 1 + 2 = 3 and 1 + 3 = 4.
    t->SetLocalScale({1, 1, 7});
    tw::RunTween(t, tw::ScaleTo(0.5f, 2, 3));
    Seconds(0.6);
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 1}));
    t->SetLocalScale({1, 1, 7});
    tw::RunTween(t, tw::ScaleBy(0.5f, 2, 3));
    Seconds(0.6);
    EXPECT_EQ(t->localScale(), (Vector3{3, 4, 7}));

    tw::RunTween(t, tw::RotateZTo(0.5f, 90));
    Seconds(0.6);
    EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3f);
    // Starts from the 90 degrees left by the previous tween, so the result is 90 - 45 = 45.
    tw::RunTween(t, tw::RotateZBy(0.5f, -45));  // the Z "by" turns Z
    Seconds(0.6);
    EXPECT_NEAR(t->localEulerAngles().z, 45, 1e-3f);

    LogCapture log;
    // An action that does not suit the target's kind yields a null tween and a log line, so
    // callers have to check the result before using it.
    EXPECT_EQ(tw::RunTween(t, tw::RotateTo(1, 10)), nullptr);  // no plain rotate on a transform
    EXPECT_EQ(tw::RunTween(t, tw::TextIntFromTo(1, 0, 5)), nullptr);
    EXPECT_TRUE(log.Contains("has no tween for a transform"));

    auto curve = tw::BezierFromTo(1, Vector3{0, 0, 0}, Vector3{10, 0, 0}, 0.25, 0.5, 0.75, 0.5, 1);
    tw::RunTween(t, curve);
    Seconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
    EXPECT_GT(std::abs(t->localPosition().y), 1);  // off the straight line mid-way
    Seconds(0.6);
    EXPECT_NEAR(t->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 0, 1e-4f);
}

TEST_F(Tw, ActionsOnAPhysicsBody) {
    GameObject* go = GameObject::Create("body");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    Frame(2);
    tw::RunTweenX(body, tw::MoveTo(1, 4, 2));
    TweenPtr scale = tw::RunTweenX(body, tw::ScaleTo(1, 3.0f));  // a dummy on a body: lasts, does nothing
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(tw::CountX(), 2);
    // Thirty frames are about half of the 1 s move, so x is near 2 of 4. The forty after them
    // carry both tweens past their end.
    Frame(30);  // the framework player advances the framework clock each frame
    EXPECT_NEAR(body->position().x, 2, 0.2f);
    Frame(40);
    EXPECT_NEAR(body->position().x, 4, 1e-3f);
    EXPECT_NEAR(body->position().y, 2, 1e-3f);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(tw::CountX(), 0);
}

TEST_F(Tw, StopAllTweenKillsWithoutCompletingAndSparesOthers) {
    auto a = Panel(), b = Panel();
    int completions = 0;
    // Panel a gets two tweens on the engine's clock and one on the manual clock, so a single
    // StopAllTween has to reach both.
    tw::RunTween(a.get(), tw::Sequence(tw::MoveTo(1, 100, 0), tw::SeqCallback([&] { ++completions; })));
    tw::RunTween(a.get(), tw::Callback(1, [&] { ++completions; }));
    tw::RunTweenX(a.get(), tw::MoveTo(1, 50, 0));
    tw::RunTween(b.get(), tw::MoveTo(1, 100, 0));
    Seconds(0.5);
    tw::StopAllTween(a.get());
    EXPECT_EQ(tw::CountOf(a.get()), 0);
    EXPECT_EQ(tw::CountX(), 0);
    // Two moves with different ends write x on the same panel, so the test notes the value it
    // stopped at instead of working one out.
    const float stoppedAt = a->x();
    Seconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(a->x(), stoppedAt);
    EXPECT_FLOAT_EQ(b->x(), 100);  // the other target ran on

    // Completing (the tween's own end) runs the callbacks; killing does not.
    auto c = Panel();
    TweenPtr t = tw::RunTween(c.get(), tw::Callback(1, [&] { ++completions; }));
    t->Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tw::CountOf(c.get()), 0);
}

TEST_F(Tw, RunTweenXMovesOnlyWithUpdateTweenX) {
    auto panel = Panel();
    TweenPtr tween = tw::RunTweenX(panel.get(), tw::MoveToX(1, 100));
    EXPECT_EQ(tween->clock(), engine::tween::UpdateClock::Manual);
    // Thirty engine steps leave x at 0, because a tween on the manual clock ignores them.
    for (int i = 0; i < 30; ++i)
        engine::tween::TweenModule::Current().UpdateTweens();  // the engine's tween step
    EXPECT_FLOAT_EQ(panel->x(), 0);
    tw::UpdateTweenX(0.25f);
    EXPECT_FLOAT_EQ(panel->x(), 25);
    EXPECT_EQ(tw::CountX(), 1);
    // The total is now 1.25 s for a 1 s tween; x stops at 100 and does not overshoot to 125.
    tw::UpdateTweenX(1);
    EXPECT_FLOAT_EQ(panel->x(), 100);
    EXPECT_EQ(tw::CountX(), 0);  // killed past its end, out of the list
    EXPECT_EQ(tw::CountOf(panel.get()), 0);
}

// Callbacks of one tween kill or add other tweens during the walk: the walk neither skips, repeats nor
// touches freed nodes.
TEST_F(Tw, UpdateTweenXWalkSurvivesKillsAndAddsFromCallbacks) {
    auto a = Panel(), b = Panel(), c = Panel(), d = Panel();
    TweenPtr tb;
    int addedSteps = 0;
    TweenPtr ta = tw::RunTweenX(a.get(), tw::MoveToX(1, 100));
    tb = tw::RunTweenX(b.get(), tw::MoveToX(1, 100));
    tw::RunTweenX(c.get(), tw::MoveToX(1, 100));
    bool once = true;
    // Runs after a's new value is written, which is why a stands at 50 even though its tween is
    // killed here. The callback holds tb by reference, so tb has to be assigned before the first
    // update.
    ta->OnUpdate([&] {
        if (!once) return;
        once = false;
        tb->Kill();                 // the next node goes while the walk stands before it
        tw::StopAllTween(a.get());  // and the current one
        TweenPtr added = tw::RunTweenX(d.get(), tw::MoveToX(1, 100));
        added->OnUpdate([&] { ++addedSteps; });
    });
    tw::UpdateTweenX(0.5f);
    EXPECT_FLOAT_EQ(a->x(), 50);
    EXPECT_FLOAT_EQ(b->x(), 0);   // killed before its turn: not advanced
    EXPECT_FLOAT_EQ(c->x(), 50);  // the walk went on past the killed nodes
    EXPECT_FLOAT_EQ(d->x(), 0);   // added during the walk: first moves on the next update
    EXPECT_EQ(addedSteps, 0);
    EXPECT_EQ(tw::CountX(), 2);  // c and d
    // The second half second ends c at 100 and takes it off the list, while d, added last time,
    // makes its first step to 50. Only d is left.
    tw::UpdateTweenX(0.5f);
    EXPECT_FLOAT_EQ(a->x(), 50);
    EXPECT_FLOAT_EQ(c->x(), 100);
    EXPECT_FLOAT_EQ(d->x(), 50);
    EXPECT_EQ(addedSteps, 1);
    EXPECT_EQ(tw::CountX(), 1);

    // A tween whose completion kills everything on the clock, itself included.
    auto e = Panel();
    tw::RunTweenX(e.get(), tw::Sequence(tw::MoveToX(0.1f, 5), tw::SeqCallback([] { tw::ClearAllTween(); })));
    // One step of 0.2 s covers the 0.1 s move and reaches the callback in the same update, so the
    // list is emptied while it is being walked. The tween of d goes with it.
    tw::UpdateTweenX(0.2f);
    EXPECT_EQ(tw::CountX(), 0);
}

TEST_F(Tw, TargetsDisposedMidTweenEndTheirTweensQuietly) {
    auto panel = Panel();
    int completions = 0;
    tw::RunTween(panel.get(), tw::Callback(1, [&] { ++completions; }));
    tw::RunTweenX(panel.get(), tw::MoveToX(1, 100));
    Seconds(0.3);
    // Disposal drops the entries on both clocks at once. The shared pointer keeps the panel's
    // memory valid, so it can still serve as a key for CountOf.
    panel->Dispose();
    EXPECT_EQ(tw::CountOf(panel.get()), 0);
    EXPECT_EQ(tw::CountX(), 0);
    Seconds(1);
    tw::UpdateTweenX(1);
    EXPECT_EQ(completions, 0);

    Transform* t = Object("doomed");
    tw::RunTween(t, tw::MoveToX(1, 10));
    tw::RunTweenX(t, tw::MoveToY(1, 10));
    // One tween is on each clock, and CountOf adds them up.
    EXPECT_EQ(tw::CountOf(t), 2);
    Seconds(0.3);
    engine::Object::Destroy(t->gameObject());
    Frame();
    EXPECT_EQ(tw::CountX(), 0);
    tw::UpdateTweenX(1);  // nothing left to touch the destroyed transform
    Seconds(1);

    // Removing a transform's object at the end of a tween.
    Transform* gone = Object("gone");
    // The reference turns false once the object is destroyed, so it can be tested where the raw
    // transform pointer could not.
    Ref<GameObject> ref(gone->gameObject());
    tw::RunTween(gone, tw::RemoveSelf(0.2f));
    Seconds(0.4);
    EXPECT_FALSE(ref);
}

TEST_F(Tw, CountedTextInEveryMode) {
    // The currency is global state: the Currency row needs the US format, and the reset at the end
    // keeps it from other tests.
    currency::Currency::GenCurrency("US");
    struct Case {
        NumberMode mode;
        int64_t to;
        const char* prefix;
        const char* expected;
    };
    // The modes differ in how they shorten the number: KMBT turns 1500 into 1.5K, and ThousandAtom
    // turns 12345 into 12.3K. In the Currency row 19900 / 10000 is 1.99, shown with three
    // decimals.
    const std::vector<Case> cases = {
        {NumberMode::Normal, 1500, "+", "+1500"},         {NumberMode::KMBT, 1500, "", "1.5K"},
        {NumberMode::Currency, 19900, "$", "$1.990"},  // units of 1/10000 dollar
        {NumberMode::Thousand, 1234567, "", "1,234,567"}, {NumberMode::ThousandAtom, 12345, "", "12.3K"},
    };
    for (const Case& c : cases) {
        auto label = Label();
        tw::RunTween(label.get(), tw::TextIntFromTo(1, 0, c.to, c.mode, c.prefix, ""));
        Seconds(0.5);
        EXPECT_NE(label->text(), c.expected);
        Seconds(0.6);
        EXPECT_EQ(label->text(), c.expected) << static_cast<int>(c.mode);
    }
    auto templ = Label();
    templ->SetText("Coins: {n}");
    templ->SetVar("n", "0");
    // Only the variable n is tweened, so the check reads the displayed text, where {n} has been
    // filled in.
    tw::RunTween(templ.get(), tw::TextTemplateValueFromTo(1, 0, 250, "n"));
    Seconds(1.1);
    EXPECT_EQ(templ->displayedText(), "Coins: 250");

    std::vector<float> steps;
    tw::RunTween(templ.get(), tw::NumberFromTo(1, 10, 20, [&](float v) { steps.push_back(v); }));
    Seconds(1.1);
    ASSERT_FALSE(steps.empty());
    // The last call delivers the exact end value, not the value of the last frame before it.
    EXPECT_FLOAT_EQ(steps.back(), 20);
    currency::Currency::ResetCurrent();
}

TEST_F(Tw, PathCurveAndResolution) {
    // A resolution of 0 is raised to 1.
    EXPECT_EQ(tw::Path(1, {{1, 1, 0}}, Ease::Linear, engine::tween::PathType::Linear,
                       engine::tween::PathLookAxis::None, 0)
                  ->resolution(),
              1);
    auto panel = Panel();
    // The path starts at the panel's own position (0, 0) and has two legs of 100. Progress follows
    // length, so half time is 100 of 200 units, the corner at (100, 0).
    tw::RunTween(panel.get(), tw::Path(1, {{100, 0, 0}, {100, 100, 0}}));
    Seconds(0.5);
    EXPECT_NEAR(panel->x(), 100, 1.5f);  // half the length: the corner
    EXPECT_NEAR(panel->y(), 0, 1.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(panel->y(), 100);

    auto curve = tw::BezierFromTo(1, 0, 0, 100, 0, 0.3, 0.4, 0.7, 0.4, 1);
    EXPECT_DOUBLE_EQ(curve->X(0), 0);
    EXPECT_DOUBLE_EQ(curve->X(1), 100);
    EXPECT_GT(curve->Y(0.5), 20);  // dir >= 0 bends to (-dy, dx): +y for a move along +x
    // The same curve with a negative dir bends to the other side, so y changes sign.
    EXPECT_LT(tw::BezierFromTo(1, 0, 0, 100, 0, 0.3, 0.4, 0.7, 0.4, -1)->Y(0.5), -20);
    auto ui = Panel();
    tw::RunTween(ui.get(), curve);
    Seconds(1.1);
    EXPECT_NEAR(ui->x(), 100, 1e-3f);
}

}  // namespace

namespace {
TEST_F(Tw, EndlessLoopsKeepRunning) {
    std::vector<std::pair<const char*, TWActionPtr>> actions = {
        {"move", tw::MoveBy(0.2f, 40, 20)->SetLoop(-1)}, {"scale", tw::ScaleTo(0.2f, 1.3f)->SetLoop(-1)},
        {"alpha", tw::AlphaTo(0.2f, 0.2f)->SetLoop(-1)}, {"rotate", tw::RotateBy(0.2f, 90)->SetLoop(-1)},
        {"shake", tw::Shake(0.2f, 6)->SetLoop(-1)},
    };
    for (auto& [what, action] : actions) {
        auto panel = Panel();
        tw::RunTween(panel.get(), action);
        // One second is five rounds of 0.2 s, so an action without its loop would have left the
        // registry long before the count.
        Seconds(1);
        EXPECT_EQ(tw::CountOf(panel.get()), 1) << what;
    }
    // A sequence takes no loops of its own (its steps keep theirs): it plays once.
    auto panel = Panel();
    // One pass takes 0.2 s. If the sequence repeated, the panel would move on by 10 in each pass;
    // x staying at 10 shows a single one.
    tw::RunTween(panel.get(), tw::Sequence(tw::MoveBy(0.1f, 10, 0), tw::Delay(0.1f))->SetLoop(-1));
    Seconds(1);
    EXPECT_EQ(tw::CountOf(panel.get()), 0);
    EXPECT_FLOAT_EQ(panel->x(), 10);
}
}  // namespace
