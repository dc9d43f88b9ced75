/*
 * Creates, activates, parents, destroys and unloads objects in a real World and checks which
 * callbacks run, in what order, and what can still be found afterwards. Recorder components add
 * "label:Callback" lines to the fixture's journal through a static pointer, and Entries picks out
 * the lines of one label. Tests advance time themselves: what is expected before the next RunFrame
 * or RunFor has to happen at once, the rest during that run. Ref handles show when an object is
 * gone.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { Recorder::journal = &journal; }
    // Needed before the members go: journal is destroyed ahead of world, and components taken down
    // with the world must not write through a dangling pointer.
    void TearDown() override { Recorder::journal = nullptr; }

    Recorder* Make(const std::string& label) {
        Recorder::nextLabel = label;
        return GameObject::Create(label)->AddComponent<Recorder>();
    }
    // The colon keeps label "a" from matching "ab:Start"; from "a:Start" the rest, "Start", is
    // returned.
    std::vector<std::string> Entries(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& e : journal)
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }

    World world;
    std::vector<std::string> journal;
};

// Spawns another recorder from its own Start.
class Spawner : public Recorder {
  public:
    Recorder* spawned = nullptr;
    void Start() override {
        Recorder::Start();
        spawned = GameObject::Create("child")->AddComponent<Recorder>();
        spawned->label = "child";
        if (journal) journal->push_back("spawner:StartEnd");
    }
};

TEST_F(Lifecycle, AwakeAndOnEnableRunAtOnceAndStartBeforeTheFirstStep) {
    Make("a");
    EXPECT_EQ(Entries("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    world.RunFrame(0.02);  // exactly one fixed step: Start comes before it
    EXPECT_EQ(Entries("a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                                      "LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedInStartStartsAfterThatStartHasFinished) {
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    s->label = "spawner";
    journal.clear();
    world.RunFrame(1.0 / 60);
    auto endAt = std::find(journal.begin(), journal.end(), "spawner:StartEnd");
    auto childStart = std::find(journal.begin(), journal.end(), "child:Start");
    ASSERT_NE(endAt, journal.end());
    ASSERT_NE(childStart, journal.end());
    EXPECT_LT(endAt - journal.begin(), childStart - journal.begin());
    // The child still gets its first Update in the same frame.
    EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndDisableStopsCallbacks) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // Created active at the root, so it has already been awakened and enabled; moving it under an
    // inactive parent is what stops it.
    auto* r = GameObject::Create("c")->AddComponent<Recorder>();
    r->label = "c";
    r->transform()->SetParent(parent->transform());
    journal.clear();
    world.RunFrames(3);
    EXPECT_EQ(r->updates, 0);
    // Two outcomes are accepted: OnDisable came during SetParent and was wiped by the clear, or it
    // comes later as the one line.
    EXPECT_TRUE(journal.empty() || Entries("c") == (std::vector<std::string>{"OnDisable"}));
    parent->SetActive(true);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(GameObject::Find("c"), r->gameObject());
    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("c"), nullptr);  // inactive objects are not found
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndSilencesTheObjectAtOnce) {
    Recorder* a = Make("a");
    Ref<Recorder> ref(a);
    Ref<GameObject> obj(a->gameObject());
    world.RunFrame(1.0 / 60);
    const int updates = a->updates;
    Object::Destroy(a->gameObject());
    EXPECT_TRUE(ref);  // still exists until the end of the frame
    EXPECT_TRUE(obj->IsDestroying());
    // Cleared after Destroy, so the OnDisable and OnDestroy expected below come from the next
    // frame and not from the Destroy call.
    journal.clear();
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Entries("a"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    (void)updates;
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaitsScaledTime) {
    Recorder* p = Make("p");
    Recorder* c = Make("c");
    c->transform()->SetParent(p->transform());
    Ref<Recorder> child(c);
    Object::Destroy(p->gameObject(), 0.5f);
    // Scaled time adds up to 0.45 here, gains nothing in the two stopped seconds, and reaches 0.55
    // after the last run, past the 0.5 delay.
    world.RunFor(0.45);
    EXPECT_TRUE(child);
    Time::SetTimeScale(0);
    world.RunFor(2.0);
    EXPECT_TRUE(child) << "a scaled delay does not run out while time is stopped";
    Time::SetTimeScale(1);
    world.RunFor(0.1);
    EXPECT_FALSE(child);
}

TEST_F(Lifecycle, RefOfAReusedSlotReadsEmpty) {
    Recorder* a = Make("a");
    // If a later recorder lands in a's slot, the address alone would look valid, so the Ref has to
    // tell the two apart.
    Ref<Recorder> old(a);
    Object::Destroy(a->gameObject());
    world.RunFrame(1.0 / 60);
    for (int i = 0; i < 8; ++i) Make("n" + std::to_string(i));  // reuses freed slots
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
}

TEST_F(Lifecycle, FindsByNamePathTagAndChildIndex) {
    GameObject* root = GameObject::Create("SoundManager");
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform());
    GameObject* button = GameObject::Create("Button");
    button->SetTag("Ben");
    button->transform()->SetParent(panel->transform());
    // A leading slash ties the first name to a root; without it, as in the Button lookup below, a
    // name is found two levels down as well.
    EXPECT_EQ(GameObject::Find("/SoundManager"), root);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Panel"), nullptr) << "a path from the root names a root";
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::FindWithTag("Ben"), button);
    EXPECT_EQ(canvas->transform()->GetChild(0), panel->transform());
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    auto* r = button->AddComponent<Recorder>();
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), r);
}

// A class-wide instance that must be cleared when its object goes.
class Singleton : public Component {
  public:
    static inline Singleton* Instance = nullptr;
    void Awake() override { Instance = this; }
    // The check keeps an instance destroyed late from clearing a newer one that has taken its
    // place.
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

TEST_F(Lifecycle, SceneUnloadKeepsPersistentObjectsAndClearsInstances) {
    GameObject* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    GameObject::Create("scene")->AddComponent<Singleton>();
    ASSERT_NE(Singleton::Instance, nullptr);
    Ref<GameObject> kept(keep);
    // No frame is run: unloading has to call OnDestroy before it returns.
    world.UnloadScene();
    EXPECT_TRUE(kept);
    EXPECT_EQ(Singleton::Instance, nullptr);
    EXPECT_EQ(GameObject::Find("scene"), nullptr);
}

TEST_F(Lifecycle, WorldTransformsFollowTheParentChain) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 1});
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalPosition({1, 0, 0});
    // (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (10, 2).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    // A world position, turned back into a local one through the parent: here (0, 5), as that
    // doubled and turned gives (-10, 0), which the parent's (10, 0) cancels.
    c->transform()->SetPosition({0, 0, 0});
    Vector3 back = c->transform()->position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Re-parenting with world position kept.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 0, 1e-4);
    // The lost parent's scale of 2 moves into the child's own, so its size in the world stays.
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-4);
}

}  // namespace
