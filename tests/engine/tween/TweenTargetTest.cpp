/*
 * Tests that a tween ends when the object named as its target goes away, without completing and
 * without calling its setter again. The setters write through raw pointers into components, so a
 * late call would touch freed memory. A table covers the ways an object can go, and further tests
 * cover destruction within a frame, the other update clocks and a tween inside a sequence. The
 * usual pattern is to play for a moment, destroy the target, run on and then look at the tween and
 * the counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

// A component whose value a tween writes through a raw pointer: touching it after it is freed is what
// the address sanitizer build catches.
class Gauge : public Component {
  public:
    float value = 0;
    int writes = 0;
};

// One way for a tween to lose its target. Both functions receive the owner as an argument because
// the objects are made anew for each case, after the table is built.
struct DeathCase {
    const char* name;
    // Which object the tween names as its target.
    std::function<Object*(GameObject& owner)> target;
    // How the owner goes away.
    std::function<void(World&, GameObject& owner)> destroy;
};

TEST(TweenTargetTest, ATweenDiesWithItsTargetWithoutCompletingOrTouchingIt) {
    auto self = [](GameObject& g) -> Object* { return &g; };
    auto transform = [](GameObject& g) -> Object* { return g.transform(); };
    auto component = [](GameObject& g) -> Object* { return g.GetComponent<Gauge>(); };
    const DeathCase cases[] = {
        {"object destroyed", self, [](World&, GameObject& g) { Object::Destroy(&g); }},
        {"transform target, object destroyed", transform, [](World&, GameObject& g) { Object::Destroy(&g); }},
        {"component target, object destroyed", component, [](World&, GameObject& g) { Object::Destroy(&g); }},
        {"parent destroyed", self,
         [](World&, GameObject& g) { Object::Destroy(g.transform()->parent()->gameObject()); }},
        {"scene unloaded", transform, [](World& w, GameObject&) { w.UnloadScene(); }},
        {"destroyed later", self, [](World&, GameObject& g) { Object::Destroy(&g, 0.1f); }},
    };
    for (const DeathCase& c : cases) {
        // A new world for each case keeps the final count of active tweens down to the one made
        // here. The parent is there for the case that destroys the owner through it.
        World world;
        GameObject* parent = GameObject::Create("parent");
        GameObject* owner = GameObject::Create("owner");
        owner->transform()->SetParent(parent->transform());
        Gauge* gauge = owner->AddComponent<Gauge>();
        int completes = 0, kills = 0;
        auto tween = Tweens::To<float>([gauge] { return gauge->value; },
                                       [gauge](float v) {
                                           gauge->value = v;
                                           ++gauge->writes;
                                       },
                                       1, 1)
                         ->SetTarget(c.target(*owner))
                         ->OnComplete([&] { ++completes; })
                         ->OnKill([&] { ++kills; });
        world.RunFor(0.25);
        // The count must be read before the owner is destroyed, since the gauge goes with it. A
        // value above 0 proves that the tween was already writing when its target died.
        const int writesBefore = gauge->writes;
        EXPECT_GT(writesBefore, 0) << c.name;
        c.destroy(world, *owner);
        // Together with the first 0.25 s this is longer than the 1 s tween, so one that outlived
        // its target would have completed and shown up in the counts. It also covers the case that
        // waits 0.1 s before destroying.
        world.RunFor(2);
        EXPECT_FALSE(tween->IsActive()) << c.name;
        EXPECT_EQ(completes, 0) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
        // The tween object outlives its target because the test holds it, and by then it must
        // answer null and not a stale pointer.
        EXPECT_EQ(tween->target(), nullptr) << c.name;
    }
}

TEST(TweenTargetTest, DestroyedInThisFrameStopsAtOnce) {
    World world;
    GameObject* owner = GameObject::Create("owner");
    Gauge* gauge = owner->AddComponent<Gauge>();
    // The counter is a local, not the one in the gauge, because it is read again after the gauge
    // is gone.
    int writes = 0;
    Tweens::To<float>([gauge] { return gauge->value; },
                      [gauge, &writes](float v) { gauge->value = v, ++writes; }, 1, 1)
        ->SetTarget(owner);
    world.RunFor(0.25);
    const int writesBefore = writes;
    Object::Destroy(owner);  // removed at the end of the frame; no more calls from now on
    // A tween made on an object that is already marked for destruction is still accepted and
    // counted, hence 2 active. The next frame drops both before either of them writes.
    Tweens::Move(owner->transform(), {5, 0, 0}, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTargetTest, ManualAndUnscaledTweensDieWithTheirTargetToo) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto manual = Tweens::Move(a->transform(), {1, 0, 0}, 1)->SetUpdate(UpdateClock::Manual);
    auto unscaled = Tweens::Move(b->transform(), {1, 0, 0}, 1)->SetUpdate(UpdateClock::Unscaled);
    Object::Destroy(a);
    Object::Destroy(b);
    // The frame steps the unscaled clock and removes the objects; the manual clock moves only
    // through the call below. Each tween thus gets a step on its own clock after its target was
    // destroyed.
    world.RunFrame(1.0 / 60);
    Tweens::ManualUpdate(0.5f);
    EXPECT_FALSE(manual->IsActive());
    EXPECT_FALSE(unscaled->IsActive());
}

TEST(TweenTargetTest, ASequenceDropsAnInnerTweenWhoseTargetDiesAndPlaysOn) {
    World world;
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* keeper = GameObject::Create("keeper");
    Gauge* gauge = doomed->AddComponent<Gauge>();
    int afterCalls = 0;
    auto inner = Tweens::To<float>([gauge] { return gauge->value; },
                                   [gauge](float v) { gauge->value = v, ++gauge->writes; }, 1, 1)
                     ->SetTarget(doomed);
    auto seq = Tweens::Sequence()
                   ->Append(inner)
                   ->Join(Tweens::MoveX(keeper->transform(), 2, 1)->SetEase(Ease::Linear))
                   ->AppendCallback([&] { ++afterCalls; });
    // The inner tween loses its target a quarter of the way through. The joined move must still
    // reach 2 at 1 s, and the callback after it must still run once, so a lost inner tween may not
    // stop or stall the sequence.
    world.RunFor(0.25);
    Object::Destroy(doomed);
    world.RunFor(2);
    EXPECT_FALSE(inner->IsActive());
    EXPECT_EQ(afterCalls, 1);
    EXPECT_FLOAT_EQ(keeper->transform()->position().x, 2);
    EXPECT_FALSE(seq->IsActive());
}

}  // namespace
