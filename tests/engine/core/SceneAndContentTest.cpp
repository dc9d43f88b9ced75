/*
 * Drives the path from JSON files on disk to live objects. The fixture's tests write prefabs,
 * scenes or settings into a temporary content root, then load them through Resources, SceneManager
 * or Content, or let ContentCheck::Run collect the faults of the whole folder. Component fields
 * are reached by the names registered in ComponentRegistry, so registration has to come before the
 * first read. The content root and the resource cache are shared by the process: the fixture sets
 * them up for each test and puts the old root back afterwards. The last test works without files
 * and hands single values to FieldCodec.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "TestComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A component with one field of every kind content can set.
class Fields : public Component {
  public:
    float speed = 0;
    int count = 0;
    bool on = false;
    std::string label;
    Vector3 at;
    Color tint;
    std::vector<int> list;
    Ref<GameObject> other;
    Ref<Fields> peer;
};

// Binds the names used in the JSON to the members of Fields. SetUp calls it for each test of the
// fixture, so one process may register the same type name many times over.
void Register() {
    ComponentRegistry::Register<Fields>("TestFields")
        .Field("speed", &Fields::speed)
        .Field("count", &Fields::count)
        .Field("on", &Fields::on)
        .Field("label", &Fields::label)
        .Field("at", &Fields::at)
        .Field("tint", &Fields::tint)
        .Field("list", &Fields::list)
        .Field("other", &Fields::other)
        .Field("peer", &Fields::peer);
}

// A throw-away content folder.
class ContentDir : public ::testing::Test {
  protected:
    void SetUp() override {
        Register();
        root = temp_.path();
        fs::create_directories(root / "resources" / "katlar");
        fs::create_directories(root / "scenes");
        previousRoot = Content::Root();
        Content::SetRoot(root.string());
        // Tests reuse paths such as katlar/kat3 with files of their own, so nothing loaded for an
        // earlier test may answer here.
        Resources::ClearCache();
        SceneManager::Reset();
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        Resources::ClearCache();
    }
    // Replaces the file if it exists. The stream is a temporary that closes at the end of the
    // statement, so the text is written out before the next statement reads it. The folder must
    // exist already, as an ofstream creates none; a test that needs another folder, such as
    // config, makes it first.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    engine::testing::TempFolder temp_;
    fs::path root;
    std::string previousRoot;
};

// Sets every field of Fields. References are paths that start at the object holding the component:
// "Mount/Barrel" steps down through the children at the end of the text, and "." is the object
// itself, so peer ends up pointing at the very component being filled.
constexpr const char* kPrefab = R"({
  "name": "kat3", "tag": "Ben",
  "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
  "components": [{"type": "TestFields", "speed": 2.5, "count": 3, "on": true, "label": "x",
                  "at": [1, 2, 3], "tint": "#FF000080", "list": [1, 2], "other": "Mount/Barrel",
                  "peer": "."}],
  "children": [{"name": "Mount", "children": [{"name": "Barrel"}]}]
})";

TEST_F(ContentDir, PrefabFieldsAndReferencesAreSet) {
    Write("resources/katlar/kat3.json", kPrefab);
    World world;
    Prefab prefab = Resources::Load("katlar/kat3");
    ASSERT_TRUE(prefab);
    GameObject* go = Object::Instantiate(prefab, Vector3{5, 5, 0}, Quaternion::identity());
    ASSERT_NE(go, nullptr);
    auto* f = go->GetComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(go->tag(), "Ben");
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_EQ(f->count, 3);
    EXPECT_TRUE(f->on);
    EXPECT_EQ(f->label, "x");
    EXPECT_EQ(f->at, (Vector3{1, 2, 3}));
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(f->list, (std::vector<int>{1, 2}));
    ASSERT_TRUE(f->other);
    EXPECT_EQ(f->other->name(), "Barrel");
    EXPECT_EQ(f->peer.get(), f);
    // The position handed to Instantiate wins over the file's [1, 2], while the scale, which the
    // call does not give, stays the file's 2.
    EXPECT_EQ(go->transform()->position(), (Vector3{5, 5, 0}));
    EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-6);
}

TEST_F(ContentDir, MissingResourceAnswersNothingWithALineNamingThePath) {
    World world;
    LogCapture log;
    EXPECT_FALSE(Resources::Load("katlar/kat99"));
    EXPECT_TRUE(log.Contains("katlar/kat99"));
    EXPECT_FALSE(Resources::LoadText("json/Nope"));
    // A Prefab that holds nothing makes no object, so code that goes on after a failed load gets
    // null here and has to check for it.
    EXPECT_EQ(Object::Instantiate(Prefab()), nullptr);
}

TEST_F(ContentDir, CheckContentNamesFileAndPlaceOfEveryError) {
    Write("resources/katlar/kat3.json", kPrefab);
    Write("resources/katlar/bad.json", R"({"name": "bad", "components": [
        {"type": "TestFields", "speed": "fast"},
        {"type": "NoSuchThing"},
        {"type": "TestFields", "colour": 1, "other": "Missing/Path"}]})");
    Write("resources/katlar/broken.json", "{ not json");
    Write("scenes/s.json",
          R"({"name": "s", "objects": [{"name": "a", "components": [{"type": "TestFields"}]}]})");
    ContentErrors errors = ContentCheck::Run(root.string());
    std::string all;
    for (auto& e : errors.entries()) all += e.where + ": " + e.message + "\n";
    EXPECT_NE(all.find("bad.json: /components/0/speed: expected a number"), std::string::npos) << all;
    EXPECT_NE(all.find("bad.json: /components/1/type: unknown component type 'NoSuchThing'"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("bad.json: /components/2/colour: unknown field 'colour'"), std::string::npos) << all;
    EXPECT_NE(all.find("broken reference: no object at 'Missing/Path'"), std::string::npos) << all;
    EXPECT_NE(all.find("broken.json: not valid JSON"), std::string::npos) << all;
    // Three faults and a broken reference stand in bad.json or broken.json as follows: the speed,
    // the unknown type, the colour field, the reference and the file that does not parse, five in
    // all. One fault does not hide the next, and kat3.json and the scene add none.
    EXPECT_EQ(errors.size(), 5u) << all;
}

// A component whose fields are declared required or optional where they are declared.
class Needs : public Component {
  public:
    // Registered through two member pointers, first group and then depth, yet content sets it as a
    // plain field named depth, with no nesting in the JSON.
    struct Group {
        int depth = 0;
    };
    float speed = 0;
    float spare = 0;
    Group group;
    std::string side;
    // Registered with Property, so the value from the content arrives through this call and not by
    // a write to label.
    void SetLabel(std::string value) { label = std::move(value); }
    std::string label;
};

// Declares fields in four ways (a member, a member of a nested struct, a setter and a custom
// reader) to show that the required mark works for each. One file sets nothing and must give one
// error per required field; the other sets just the required ones, leaves out spare, and must give
// none.
TEST_F(ContentDir, EveryFieldDeclaredRequiredMustBeSetAndNoOther) {
    constexpr auto kRequired = FieldNeed::Required;
    // The custom reader stores the JSON text of the value, quotes included, and answers true by
    // way of the comma operator.
    ComponentRegistry::Register<Needs>("TestNeeds")
        .Field("speed", &Needs::speed, kRequired)
        .Field("spare", &Needs::spare)
        .Field("depth", &Needs::group, &Needs::Group::depth, kRequired)
        .Property("label", &Needs::SetLabel, kRequired)
        .Custom(
            "side", [](Needs& n, const nlohmann::json& j, FieldContext&) { return n.side = j.dump(), true; },
            kRequired);
    Write("resources/katlar/none.json", R"({"name": "none", "components": [{"type": "TestNeeds"}]})");
    Write("resources/katlar/all.json", R"({"name": "all", "components": [
        {"type": "TestNeeds", "speed": 1, "depth": 2, "label": "x", "side": "player"}]})");
    ContentErrors errors = ContentCheck::Run(root.string());
    // A set makes the comparison independent of the order of the errors. The loop also checks that
    // each error comes from none.json, which is how all.json is shown to pass.
    std::set<std::string> missing;
    for (auto& e : errors.entries()) {
        EXPECT_NE(e.where.find("none.json"), std::string::npos) << e.where << ": " << e.message;
        missing.insert(e.message);
    }
    EXPECT_EQ(missing, (std::set<std::string>{"component 'TestNeeds' needs a value for 'depth'",
                                              "component 'TestNeeds' needs a value for 'label'",
                                              "component 'TestNeeds' needs a value for 'side'",
                                              "component 'TestNeeds' needs a value for 'speed'"}));

    // Declared again as optional, the field is no longer asked for.
    ComponentRegistry::Register<Needs>("TestNeeds").Field("speed", &Needs::speed);
    // Registering the name again without the mark takes speed off the list, while the three fields
    // not mentioned the second time stay on it: a later registration adds to the entry and does
    // not start it afresh.
    EXPECT_EQ(ComponentRegistry::Find("TestNeeds")->required,
              (std::vector<std::string>{"depth", "label", "side"}));
}

TEST_F(ContentDir, ATransformNumberAFloatCannotHoldIsAnErrorNotAnInfinity) {
    // Each of these is a valid JSON number that a double holds but the target does not: a float
    // ends near 3.4e38, so 1e39 and 1e300 are too large, and 4294967296 is 2^32, more than a
    // 32-bit integer can hold.
    Write("resources/katlar/far.json", R"({"name": "far", "layer": 4294967296,
        "transform": {"position": [1e300, 0], "scale": 1e39, "rotation": -1e300}, "components": []})");
    ContentErrors errors = ContentCheck::Run(root.string());
    std::set<std::string> places;
    // Cuts the place down to the part after the first ": ", so a place ending in "far.json:
    // /layer" leaves "/layer". This counts on the separator being there in each entry.
    for (auto& e : errors.entries()) places.insert(e.where.substr(e.where.find(": ") + 2));
    EXPECT_EQ(places, (std::set<std::string>{"/layer", "/transform/position", "/transform/rotation",
                                             "/transform/scale"}));
}

// The parser refuses a number beyond a double's range with another kind of error than a syntax error; a file
// holding one is a content error like any other, never an exception out of the reader.
TEST_F(ContentDir, ANumberBeyondEveryRangeIsAContentError) {
    Write("resources/huge.json", R"({"price": 1e400})");
    // The same file goes through both readers, each time with a fresh error list, so a size of 1
    // means one error per reader. The largest double is about 1.8e308, which puts 1e400 out of
    // reach.
    for (bool checked : {false, true}) {
        ContentErrors errors;
        errors.SetQuiet(true);
        const std::string path = root.string() + "/resources/huge.json";
        auto document = checked ? Content::ReadJsonChecked(path, errors) : Content::ReadJson(path, errors);
        EXPECT_FALSE(document);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.entries()[0].message.find("not valid JSON"), std::string::npos)
            << errors.entries()[0].message;
    }
}

// The parser keeps only the last of two equal keys: a setting written twice (two sections merged by hand)
// would lose the first without a word.
TEST_F(ContentDir, CheckContentNamesAKeyThatStandsTwiceInOneObject) {
    fs::create_directories(root / "config");
    // Only studio is a repeat, as both stand in the root object. The two x keys belong to
    // different objects, one to ab and one to the y inside it, so they must not be named.
    Write("config/deployment.json",
          R"({"studio": {"base_url": "http://a/"}, "ab": {"x": 1, "y": {"x": 2}}, "studio": {"url": "b"}})");
    Write("resources/katlar/kat3.json", kPrefab);
    ContentErrors errors = ContentCheck::Run(root.string());
    std::string all;
    for (auto& e : errors.entries()) all += e.where + ": " + e.message + "\n";
    EXPECT_NE(all.find("deployment.json: the key \"studio\" stands twice in one object"), std::string::npos)
        << all;
    EXPECT_EQ(errors.size(), 1u) << "the same key in another object is no repeat:\n" << all;
}

TEST_F(ContentDir, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Write("scenes/one.json", R"({"name": "one", "objects": [{"name": "first"}]})");
    Write("scenes/two.json", R"({"name": "two", "objects": [{"name": "second"}]})");
    World world;
    SceneManager::RegisterScenesIn((root / "scenes").string());
    ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
    GameObject* keep = GameObject::Create("keeper");
    // Marks the object to outlive the switch: at the end "first" is gone with its scene, while
    // "keeper" must still be found beside "second".
    Object::DontDestroyOnLoad(keep);
    auto op = SceneManager::LoadSceneAsync("two");
    // Cleared before the first frame runs, so the loop below can only bring the load to the point
    // where it waits.
    op->allowSceneActivation = false;
    float last = 0;
    // Progress may stand still but must not fall from one frame to the next. After ten frames it
    // has to stand at 0.9, with the old scene still in place.
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(1.0 / 60);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("first"), nullptr);
    bool completed = false;
    // Set while the load is held and before it is released, so the call can only come from the
    // activation. A single frame then has to bring the switch, the callback, a progress of 1 and
    // isDone.
    op->completed = [&] { completed = true; };
    op->allowSceneActivation = true;
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "two");
}

// LoadScene only asks for the switch: the old scene's objects can still be used for the rest of
// the frame, unlike after LoadSceneNow. An unknown name leaves the running scene active.
TEST_F(ContentDir, LoadSceneSwitchesAtTheNextFrame) {
    Write("scenes/one.json", R"({"name": "one", "objects": [{"name": "first"}]})");
    Write("scenes/two.json", R"({"name": "two", "objects": [{"name": "second"}]})");
    World world;
    SceneManager::RegisterScenesIn((root / "scenes").string());
    SceneManager::LoadSceneNow("one");
    SceneManager::LoadScene("two");
    EXPECT_NE(GameObject::Find("first"), nullptr);
    world.RunFrame(1.0 / 60);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // The capture spans the call and the frame after it, so the test does not depend on which of
    // the two reports the unknown name.
    LogCapture log;
    SceneManager::LoadScene("nowhere");
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(log.Contains("no scene named 'nowhere'"));
    EXPECT_EQ(SceneManager::activeSceneName(), "two");
}

TEST_F(ContentDir, ASceneLoadedAgainIsTheSameAndAChangedFileIsReadAgain) {
    Write("scenes/one.json", R"({"name": "one", "objects": [{"name": "first", "components": [
        {"type": "TestFields", "count": 3, "other": "Mount"}], "children": [{"name": "Mount"}]}]})");
    World world;
    SceneManager::RegisterScenesIn((root / "scenes").string());
    // The second pass loads an unchanged file. The objects are looked up anew each time because a
    // load replaces them, and the reference has to point to the Mount of this load, not to one
    // left from the pass before.
    for (int load = 0; load < 2; ++load) {
        SceneManager::LoadSceneNow("one");
        GameObject* first = GameObject::Find("first");
        ASSERT_NE(first, nullptr) << "load " << load;
        ASSERT_NE(first->GetComponent<Fields>(), nullptr);
        EXPECT_EQ(first->GetComponent<Fields>()->count, 3);
        EXPECT_EQ(first->GetComponent<Fields>()->other.get(),
                  first->transform()->Find("Mount")->gameObject());
        world.RunFrame(1.0 / 60);
    }
    // The same size, a new content: the file's time tells it apart (set, as a quick rewrite may keep it).
    const fs::path file = root / "scenes/one.json";
    const auto loadedWritten = fs::last_write_time(file);
    // "third" is as long as "first" and 4 as long as 3, so the size of the file stays the same and
    // only its write time, moved on by five seconds below, shows the change.
    Write("scenes/one.json", R"({"name": "one", "objects": [{"name": "third", "components": [
        {"type": "TestFields", "count": 4, "other": "Mount"}], "children": [{"name": "Mount"}]}]})");
    fs::last_write_time(file, loadedWritten + std::chrono::seconds(5));
    SceneManager::LoadSceneNow("one");
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    ASSERT_NE(GameObject::Find("third"), nullptr);
    EXPECT_EQ(GameObject::Find("third")->GetComponent<Fields>()->count, 4);
    LogCapture log;
    Write("scenes/one.json", R"({"name": "one"})");
    // A faulty scene is reported by every load, not just the first, hence two lines for two loads.
    // The objects of the scene before are gone even though nothing replaces them.
    for (int load = 0; load < 2; ++load) SceneManager::LoadSceneNow("one");
    EXPECT_EQ(log.Count("a scene needs an \"objects\" list"), 2) << log.Text();
    EXPECT_EQ(GameObject::Find("third"), nullptr);
}

// A scene read ahead loads as one read by the load itself, its faults reported by the load; a read ahead
// of another scene's file leaves the load to read its own.
TEST_F(ContentDir, ASceneReadAheadLoadsAsOneReadByTheLoad) {
    Write("scenes/one.json", R"({"name": "one", "objects": [{"name": "first", "components": [
        {"type": "TestFields", "count": 3}]}]})");
    Write("scenes/broken.json", R"({"name": "broken", "objects": [)");
    World world;
    SceneManager::RegisterScenesIn((root / "scenes").string());
    SceneManager::ReadAhead((root / "scenes/one.json").string());
    ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
    ASSERT_NE(GameObject::Find("first"), nullptr);
    EXPECT_EQ(GameObject::Find("first")->GetComponent<Fields>()->count, 3);

    LogCapture log;
    SceneManager::ReadAhead((root / "scenes/broken.json").string());
    EXPECT_EQ(log.Text(), "") << "the read ahead reported at once";
    SceneManager::LoadSceneNow("broken");
    EXPECT_EQ(log.Count("broken.json: not valid JSON"), 1) << log.Text();
    // Reads the broken file ahead once more, then loads a different scene. That scene must still
    // load from its own file, and the count stays at the 1 from the load above, as the fault
    // belongs to a read that no load used.
    SceneManager::ReadAhead((root / "scenes/broken.json").string());
    SceneManager::LoadSceneNow("one");
    ASSERT_NE(GameObject::Find("first"), nullptr);
    EXPECT_EQ(log.Count("not valid JSON"), 1) << "the other file's read ahead was reported";
}

// Reads `text` into a field of type T that holds `before`: answers whether it was taken, the value after and
// the error message, if any.
template <class T>
std::tuple<bool, T, std::string> ReadField(const std::string& text, T before) {
    ContentErrors errors;
    errors.SetQuiet(true);
    // The place is made up; callers compare only the message.
    FieldContext ctx(errors, "f.json: /x");
    T value = before;
    const bool read = FieldCodec<T>::Read(nlohmann::json::parse(text), value, ctx);
    // An empty string stands for no error, which lets a single tuple comparison cover the answer,
    // the value and the message.
    return {read, value, errors.empty() ? "" : errors.entries()[0].message};
}

TEST(FieldNumbers, ANumberOutsideTheFieldsRangeIsRefusedAndLeavesTheField) {
    struct IntCase {
        const char* text;
        bool read;
        int value;
    };
    // Fractions are cut before the range is judged: 7.9 gives 7, and 2147483647.5 still fits as
    // 2147483647, while 2147483648 is one too many. 18446744073709551615 is the largest unsigned
    // 64-bit number; read as a signed one it would turn into -1 and seem to fit. A refused number
    // leaves the 5 the field held before.
    const IntCase ints[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"7.9", true, 7},
        {"2147483648", false, 5},
        {"-2147483649", false, 5},
        {"1e98", false, 5},
        {"-1e98", false, 5},
        {"18446744073709551615", false, 5},
        {"2147483647.5", true, 2147483647},
    };
    for (const IntCase& c : ints) {
        auto [read, value, error] = ReadField<int>(c.text, 5);
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // The message spells the number the way the JSON library writes it, not the way the text
        // did: 1e98 is reported as 1e+98.
        EXPECT_EQ(error,
                  c.read ? "" : "the number " + nlohmann::json::parse(c.text).dump() + " is out of range")
            << c.text;
    }
    EXPECT_EQ(ReadField<unsigned>("-1", 5u),
              std::make_tuple(false, 5u, std::string("the number -1 is out of range")));
    EXPECT_EQ(ReadField<unsigned>("4294967295", 5u), std::make_tuple(true, 4294967295u, std::string()));
    EXPECT_EQ(ReadField<float>("1e39", 5.0f),
              std::make_tuple(false, 5.0f, std::string("the number 1e+39 is out of range")));
    EXPECT_EQ(ReadField<float>("-1e39", 5.0f),
              std::make_tuple(false, 5.0f, std::string("the number -1e+39 is out of range")));
    EXPECT_EQ(ReadField<float>("3e38", 5.0f), std::make_tuple(true, 3e38f, std::string()));
    EXPECT_EQ(ReadField<double>("1e300", 5.0), std::make_tuple(true, 1e300, std::string()));
    // One component out of range refuses the whole vector: the valid 0 beside 1e39 is not stored
    // either, and the field keeps 1, 2, 3.
    const Vector3 at{1, 2, 3};
    EXPECT_FALSE(std::get<0>(ReadField<Vector3>("[1e39, 0]", at)));
    EXPECT_EQ(std::get<1>(ReadField<Vector3>("[1e39, 0]", at)), at);
    EXPECT_FALSE(std::get<0>(ReadField<Color>("[0, 0, -1e39]", Color{})));
}

}  // namespace
