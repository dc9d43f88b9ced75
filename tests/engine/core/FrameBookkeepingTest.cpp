// The frame loop's bookkeeping: per-callback behaviour lists (with holes left by destroyed behaviours),
// cached world poses, and the cast cache behind GetComponent.
#include <gtest/gtest.h>

#include <cmath>

#include "TestComponents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class UpdateOnly : public Component {
  public:
    void Update() override {}
};
// The override is private, so outside code cannot name Hidden::Update. The count is static because
// the test keeps no pointer to the component.
class Hidden : public Component {
  public:
    static inline int updates = 0;

  private:
    void Update() override { ++updates; }
};
class Base : public Component {
  public:
    void LateUpdate() override {}
};
// Overrides nothing itself: Of<Derived>() has to notice the LateUpdate it inherits from Base.
class Derived : public Base {};
class Other : public Component {};
// A second, non-component base with data of its own, so it sits away from the start of the object.
class Tappable {
  public:
    virtual ~Tappable() = default;
    int taps = 0;
};
class TappableBox : public Component, public Tappable {
  public:
    double size = 0;
};
// Reaches Component through Other, so it casts to both Tappable and Other, where TappableBox gives
// null for Other.
class TappableRow : public Other, public Tappable {};

static_assert(FrameCallbacks::Of<Other>() == 0);
static_assert(FrameCallbacks::Of<UpdateOnly>() == FrameCallbacks::kUpdate);
static_assert(FrameCallbacks::Of<Derived>() == FrameCallbacks::kLateUpdate);
static_assert(FrameCallbacks::Of<Recorder>() ==
              (FrameCallbacks::kFixedUpdate | FrameCallbacks::kUpdate | FrameCallbacks::kLateUpdate));
// A callback the check cannot see from outside counts as overridden.
static_assert(FrameCallbacks::Of<Hidden>() & FrameCallbacks::kUpdate);

class Bookkeeping : public ::testing::Test {
  protected:
    void SetUp() override { Recorder::journal = &journal; }
    // The static pointer must be cleared before the fixture dies: journal is declared after world
    // and so destroyed first, which would leave the pointer dangling while the world is taken
    // down.
    void TearDown() override { Recorder::journal = nullptr; }

    // nextLabel is set before AddComponent because Awake and OnEnable run inside that call and are
    // already journalled under the label.
    Recorder* Make(const std::string& label) {
        Recorder::nextLabel = label;
        return GameObject::Create(label)->AddComponent<Recorder>();
    }
    // Labels of the recorders that got Update in the last frame, in order.
    std::string UpdatesOfAFrame() {
        journal.clear();
        world.RunFrame(1.0 / 60);
        std::string order;
        // The colon in the suffix matters: "a:FixedUpdate" and "a:LateUpdate" also end in Update,
        // but their last seven characters are not ":Update". From "a:Update", eight characters
        // long, the first one is kept: "a".
        for (auto& e : journal)
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ":Update") == 0)
                order += e.substr(0, e.size() - 7);
        return order;
    }

    World world;
    std::vector<std::string> journal;
};

TEST_F(Bookkeeping, DestroyedBehavioursLeaveTheOthersInOrderFrameAfterFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    EXPECT_EQ(UpdatesOfAFrame(), "abc");
    Object::Destroy(b->gameObject());
    EXPECT_EQ(UpdatesOfAFrame(), "ac");
    Make("d");
    EXPECT_EQ(UpdatesOfAFrame(), "acd");
    // Places were renumbered when the list closed up: destroying c must remove c, not a neighbour.
    Object::Destroy(c);
    EXPECT_EQ(UpdatesOfAFrame(), "ad");
    Object::Destroy(a->gameObject());
    Make("e");
    EXPECT_EQ(UpdatesOfAFrame(), "de");
}

TEST_F(Bookkeeping, OverridesAreCalledWhereverTheyAreDeclared) {
    Hidden::updates = 0;
    GameObject::Create("h")->AddComponent<Hidden>();
    world.RunFrames(3);
    EXPECT_EQ(Hidden::updates, 3);
}

TEST_F(Bookkeeping, CachedWorldPoseFollowsEveryChangeUpTheChain) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* mid = GameObject::Create("mid")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    Transform* other = GameObject::Create("other")->transform();
    mid->SetParent(top, false);
    leaf->SetParent(mid, false);
    leaf->SetLocalPosition({1, 0, 0});
    other->SetPosition({0, 5, 0});
    // The pose worked out again from scratch, through the uncached parts of the chain.
    auto expectPose = [&](const char* step) {
        SCOPED_TRACE(step);
        Vector3 expected = leaf->parent()->TransformPoint(leaf->localPosition());
        Quaternion rotation = leaf->localRotation();
        // Each parent's turn goes on the left, from the nearest parent up to the root; the other
        // order would turn in the wrong space.
        for (Transform* t = leaf->parent(); t; t = t->parent())
            rotation = (t->localRotation() * rotation).normalized();
        Vector3 p = leaf->position();
        EXPECT_NEAR(p.x, expected.x, 1e-5);
        EXPECT_NEAR(p.y, expected.y, 1e-5);
        // q and -q are the same rotation, so signs are dropped. z and w are enough because every
        // turn in this test is about the z axis.
        EXPECT_NEAR(std::fabs(leaf->rotation().z), std::fabs(rotation.z), 1e-5);
        EXPECT_NEAR(std::fabs(leaf->rotation().w), std::fabs(rotation.w), 1e-5);
    };
    // Reading the poses once before the first change gives the cache something that can go stale.
    expectPose("start");
    top->SetPosition({3, 0, 0});
    expectPose("top moved");
    mid->SetLocalEulerAngles({0, 0, 90});
    expectPose("mid turned");
    // Worked through: leaf's (1, 0) is turned by mid to (0, 1), doubled by top to (0, 2) and moved
    // by top to (3, 2).
    top->SetLocalScale({2, 2, 1});
    expectPose("top scaled");
    leaf->SetLocalEulerAngles({0, 0, 45});
    expectPose("leaf turned (its position stays)");
    // false keeps the local pose, so mid jumps to its new parent at (0, 5); with true, further
    // down, it keeps its world pose.
    mid->SetParent(other, false);
    expectPose("mid moved under another parent");
    other->Translate({0, -1, 0});
    expectPose("new parent moved");
    mid->SetParent(nullptr, true);
    expectPose("mid made a root");
    EXPECT_NEAR(leaf->position().y, 4 + 1, 1e-4);  // mid kept its world pose: turned 90 degrees at (0, 4)
}

TEST_F(Bookkeeping, GetComponentFindsATypeAfterManyObjectsWithoutIt) {
    for (int i = 0; i < 50; ++i) GameObject::Create("plain")->AddComponent<Other>();
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Other>();
    EXPECT_EQ(plain->GetComponent<Base>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
    GameObject* both = GameObject::Create("both");
    both->AddComponent<Other>();
    Base* base = both->AddComponent<Base>();
    Derived* derived = both->AddComponent<Derived>();
    // The Base added first is found, though Derived is a Base too; asking for Derived has to pass
    // over it. Both count for GetComponents<Base>.
    EXPECT_EQ(both->GetComponent<Base>(), base);
    EXPECT_EQ(both->GetComponent<Derived>(), derived);
    EXPECT_EQ(both->GetComponents<Base>().size(), 2u);
    EXPECT_EQ(both->GetComponent<UpdateOnly>(), nullptr);
}

TEST_F(Bookkeeping, CastToASecondBaseGivesEachObjectsOwnPartEveryTime) {
    // Filled in threes, so index 1 and index 4 are the TappableBoxes of the first and the second
    // object.
    std::vector<Component*> components;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("tappable");
        components.push_back(go->AddComponent<Other>());
        components.push_back(go->AddComponent<TappableBox>());
        components.push_back(go->AddComponent<TappableRow>());
    }
    // Later rounds ask the same questions about classes already met; what is remembered for a
    // class must not be one object's address.
    for (int round = 0; round < 3; ++round)
        for (Component* c : components) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(ComponentCast<Tappable>(c), dynamic_cast<Tappable*>(c));
            EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c));
        }
    auto* box = static_cast<TappableBox*>(components[1]);
    // Without a real offset between the two parts, a cast that forgot to move the pointer would
    // pass the comparisons above.
    ASSERT_NE(static_cast<void*>(static_cast<Tappable*>(box)), static_cast<void*>(box));
    ComponentCast<Tappable>(components[4])->taps = 7;
    EXPECT_EQ(static_cast<TappableBox*>(components[4])->taps, 7);
    EXPECT_EQ(box->taps, 0);
}

}  // namespace
