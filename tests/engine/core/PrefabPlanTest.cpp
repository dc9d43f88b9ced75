// Instantiating a prefab again builds from the plan kept with it: every copy must come out as the first
// (own objects, own values, references into its own tree), report its content faults again, and see
// component types registered after the plan was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds one field for each way content can reach a component here: plain values, a list,
// references by path to an object and to a component, a prefab, and a value passed through a
// setter.
class Armed : public Component {
  public:
    float power = 0;
    std::string label;
    std::vector<Vector2> points;
    Ref<GameObject> barrel;
    Ref<Armed> self;
    Prefab shot;
    // A field content sets through a setter, which must run for every copy.
    void SetRange(std::vector<float> range) {
        range_ = std::move(range);
        ++rangeSets;
    }
    std::vector<float> range_;
    // Counted per component: 1 in each copy shows the setter ran for that copy, where a value
    // written straight into range_ would leave 0.
    int rangeSets = 0;
};

class LateComer : public Component {
  public:
    int level = 0;
};

class PrefabPlans : public ::testing::Test {
  protected:
    void SetUp() override {
        ComponentRegistry::Register<Armed>("PlanArmed")
            .Field("power", &Armed::power)
            .Field("label", &Armed::label)
            .Field("points", &Armed::points)
            .Field("barrel", &Armed::barrel)
            .Field("self", &Armed::self)
            .Field("shot", &Armed::shot)
            .Property("range", &Armed::SetRange);
        root = temp_.path();
        // Write opens files with ofstream, which does not create missing folders.
        fs::create_directories(root / "resources" / "p");
        previousRoot = Content::Root();
        Content::SetRoot(root.string());
        // Drops prefabs loaded under another root, which might share a path such as "p/shot" with
        // the ones written here.
        Resources::ClearCache();
    }
    void TearDown() override {
        // The root is static and outlives the fixture, whereas the temporary folder goes with it.
        Content::SetRoot(previousRoot);
        Resources::ClearCache();
    }
    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before a test loads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    engine::testing::TempFolder temp_;
    fs::path root;
    std::string previousRoot;
};

TEST_F(PrefabPlans, EveryCopyIsBuiltWholeWithReferencesIntoItsOwnTree) {
    Write("resources/p/shot.json", R"({"name": "shot"})");
    // References are paths from the prefab's root: the tower's component names "Mount/Barrel"
    // below it, the one on Barrel names its own parent "Mount", and "." on the tower gives the
    // tower.
    Write("resources/p/tower.json", R"({
      "name": "tower", "tag": "Ben", "layer": "IgnoreRaycast",
      "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
      "components": [{"type": "PlanArmed", "power": 3.5, "label": "top", "points": [[1, 2], [3, 4]],
                      "barrel": "Mount/Barrel", "self": ".", "shot": "p/shot", "enabled": false,
                      "range": [0.5, 4]}],
      "children": [
        {"name": "Mount", "active": false, "transform": {"position": [0, 1]},
         "children": [{"name": "Barrel", "components": [{"type": "PlanArmed", "barrel": "Mount"}]}]},
        {"prefab": "p/shot", "name": "spare", "transform": {"position": [5, 0]}}
      ]})");
    World world;
    Prefab prefab = Resources::Load("p/tower");
    ASSERT_TRUE(prefab);
    std::vector<GameObject*> copies;
    // The position passed in replaces the content's [1, 2]; the scale of 2 still comes from the
    // content.
    for (int i = 0; i < 3; ++i)
        copies.push_back(Object::Instantiate(prefab, Vector3{10.0f * i, 0, 0}, Quaternion::identity()));

    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        GameObject* go = copies[i];
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), "tower");
        EXPECT_EQ(go->tag(), "Ben");
        EXPECT_EQ(go->layer(), 2);
        EXPECT_EQ(go->transform()->position(), (Vector3{10.0f * i, 0, 0}));
        EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-6);
        auto* armed = go->GetComponent<Armed>();
        ASSERT_NE(armed, nullptr);
        EXPECT_FALSE(armed->enabled());
        EXPECT_FLOAT_EQ(armed->power, 3.5f);
        EXPECT_EQ(armed->label, "top");
        EXPECT_EQ(armed->points, (std::vector<Vector2>{{1, 2}, {3, 4}}));
        EXPECT_EQ(armed->range_, (std::vector<float>{0.5f, 4}));
        EXPECT_EQ(armed->rangeSets, 1);
        EXPECT_TRUE(armed->shot);
        EXPECT_EQ(armed->self.get(), armed);

        // Mount is inactive, yet Transform::Find returns it, unlike GameObject::Find, which skips
        // inactive objects.
        Transform* mount = go->transform()->Find("Mount");
        Transform* barrel = go->transform()->Find("Mount/Barrel");
        ASSERT_NE(barrel, nullptr);
        EXPECT_FALSE(mount->gameObject()->activeSelf());
        EXPECT_EQ(armed->barrel.get(), barrel->gameObject()) << "a reference must point into its own copy";
        ASSERT_NE(barrel->gameObject()->GetComponent<Armed>(), nullptr);
        EXPECT_EQ(barrel->gameObject()->GetComponent<Armed>()->barrel.get(), mount->gameObject());

        // The include's own name and position win over the prefab's: p/shot is named "shot" but
        // stands here as "spare".
        Transform* spare = go->transform()->Find("spare");
        ASSERT_NE(spare, nullptr);
        EXPECT_EQ(spare->localPosition(), (Vector3{5, 0, 0}));
    }
    // Values are each copy's own: changing one copy's changes no other, and the next copy comes out as
    // the content says.
    auto* first = copies[0]->GetComponent<Armed>();
    // Changed after three builds, so a list or text shared with the plan would show up in the next
    // copy.
    first->points.push_back({9, 9});
    first->label = "changed";
    auto* later = Object::Instantiate(prefab)->GetComponent<Armed>();
    EXPECT_EQ(later->label, "top");
    EXPECT_EQ(later->points, (std::vector<Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(copies[1]->GetComponent<Armed>()->label, "top");
    // Only these objects: no part of one copy is shared with another.
    EXPECT_NE(copies[0]->transform()->GetChild(0), copies[1]->transform()->GetChild(0));
}

TEST_F(PrefabPlans, ContentFaultsAreReportedAtEveryBuildInTheirOrder) {
    Write("resources/p/bad.json", R"({"name": "bad", "colour": 1, "components": [
        {"type": "PlanArmed", "power": "strong", "reach": 4, "range": [1, "far"]},
        {"type": "NoSuchType"},
        {"type": "PlanArmed", "barrel": "Missing"}]})");
    World world;
    // Loaded before the capture starts, so the lines compared below come from Instantiate alone.
    Prefab prefab = Resources::Load("p/bad");
    std::string first;
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        GameObject* go = Object::Instantiate(prefab);
        ASSERT_NE(go, nullptr);
        // Just the component of unknown type is left out; the two with a bad value or reference
        // are still added.
        EXPECT_EQ(go->GetComponents<Armed>().size(), 2u);
        const std::string text = log.Text();
        // Nothing stands between the two colons because the key sits at the top of the document.
        const size_t unknownKey = text.find("bad.json: : unknown key 'colour'");
        const size_t badValue = text.find("/components/0/power: expected a number");
        const size_t badField =
            text.find("/components/0/reach: unknown field 'reach' for component 'PlanArmed'");
        EXPECT_NE(text.find("/components/0/range: expected a number"), std::string::npos) << text;
        const size_t badType = text.find("/components/1/type: unknown component type 'NoSuchType'");
        const size_t badRef = text.find("/components/2: broken reference: no object at 'Missing'");
        // Needed before the order checks: npos is the largest size_t, so a missing line would pass
        // as coming last.
        ASSERT_NE(unknownKey, std::string::npos) << text;
        ASSERT_NE(badValue, std::string::npos) << text;
        ASSERT_NE(badField, std::string::npos) << text;
        ASSERT_NE(badType, std::string::npos) << text;
        ASSERT_NE(badRef, std::string::npos) << text;
        EXPECT_LT(unknownKey, badValue);
        EXPECT_LT(badValue, badField);
        EXPECT_LT(badField, badType);
        EXPECT_LT(badType, badRef);
        // The second text must equal the first in full, so no fault may be reported at the first
        // build alone.
        if (i == 0)
            first = text;
        else
            EXPECT_EQ(text, first);
    }
}

TEST_F(PrefabPlans, TypeRegisteredAfterTheFirstBuildIsFoundAtTheNext) {
    Write("resources/p/late.json",
          R"({"name": "late", "components": [{"type": "PlanLateComer", "level": 7}]})");
    World world;
    // The same handle serves all three builds, with no reload between, so each new registration
    // has to be noticed by the kept plan.
    Prefab prefab = Resources::Load("p/late");
    {
        LogCapture log;
        GameObject* before = Object::Instantiate(prefab);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->GetComponent<LateComer>(), nullptr);
        EXPECT_TRUE(log.Contains("unknown component type 'PlanLateComer'"));
    }
    // Registered without fields first: now the type is known and added, but "level" is still
    // reported.
    ComponentRegistry::Register<LateComer>("PlanLateComer");
    {
        LogCapture log;
        GameObject* typeOnly = Object::Instantiate(prefab);
        ASSERT_NE(typeOnly, nullptr);
        EXPECT_NE(typeOnly->GetComponent<LateComer>(), nullptr);
        EXPECT_TRUE(log.Contains("unknown field 'level'"));
    }
    // Registering the same name once more adds the field, and the third build sets level to 7.
    ComponentRegistry::Register<LateComer>("PlanLateComer").Field("level", &LateComer::level);
    GameObject* after = Object::Instantiate(prefab);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after->GetComponent<LateComer>(), nullptr);
    EXPECT_EQ(after->GetComponent<LateComer>()->level, 7);
}

TEST_F(PrefabPlans, PrefabThatIncludesItselfStopsWithOneLineEachBuild) {
    Write("resources/p/loop.json", R"({"name": "loop", "children": [{"prefab": "p/loop"}]})");
    World world;
    Prefab prefab = Resources::Load("p/loop");
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        GameObject* go = Object::Instantiate(prefab);
        // The inclusion has no end of its own; a depth limit cuts it off, and the object built so
        // far is still returned.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(log.Count("objects nested too deep"), 1);
    }
}

TEST_F(PrefabPlans, CopyOfAnObjectInsideAPrefabBuildsThatPartOnly) {
    // "item/Icon" is a path from the prefab's root, so it must still resolve when the copy starts
    // at item instead of at list.
    Write("resources/p/list.json", R"({"name": "list", "children": [
        {"name": "item", "components": [{"type": "PlanArmed", "label": "row", "barrel": "item/Icon"}],
         "children": [{"name": "Icon"}]}]})");
    World world;
    LogCapture log;
    GameObject* list = Object::Instantiate(Resources::Load("p/list"));
    ASSERT_NE(list, nullptr);
    GameObject* item = list->transform()->Find("item")->gameObject();
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = Object::Instantiate(item, list->transform());
        ASSERT_NE(copy, nullptr);
        // A copy of a live object gets the suffix, while the tower copies above, built from a
        // prefab, keep their name.
        EXPECT_EQ(copy->name(), "item(Clone)");
        auto* armed = copy->GetComponent<Armed>();
        ASSERT_NE(armed, nullptr);
        EXPECT_EQ(armed->label, "row");
        ASSERT_NE(copy->transform()->Find("Icon"), nullptr);
        // Its own Icon, not the one under the item it was copied from.
        EXPECT_EQ(armed->barrel.get(), copy->transform()->Find("Icon")->gameObject());
    }
    // The first item and its two copies.
    EXPECT_EQ(list->transform()->childCount(), 3);
    EXPECT_FALSE(log.Contains("broken reference")) << log.Text();
}

}  // namespace
