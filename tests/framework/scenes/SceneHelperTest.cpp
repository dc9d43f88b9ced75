/*
 * Loads small scene files through SceneHelper and checks who decides on activation, that a second
 * load is refused while one runs, and that failed loads do not block later ones. The fixture
 * writes and registers two JSON scenes and starts in "first"; each holds one object named after
 * its scene. Loads move on only as frames run, so tests step frames until isSceneLoading turns
 * false and then a few more for the switch.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/FrameworkFixture.h"
#include "framework/scenes/SceneHelper.h"
#include "framework/scenes/SimpleSceneCallbackImpl.h"

namespace {
using namespace engine;

// A callback whose two answers are chosen per test, recording what it was told.
class ScriptedCallback : public SceneCallback {
  public:
    ScriptedCallback(bool start, bool end) : startAnswer(start), endAnswer(end) {}
    void OnSceneLoadFailed(const std::string& log) override { failed = log; }
    bool OnSceneLoadStart(AsyncOperation&) override {
        ++starts;
        return startAnswer;
    }
    bool OnSceneLoadEnd(AsyncOperation& op) override {
        ++ends;
        progressAtEnd = op.progress();
        return endAnswer;
    }
    bool startAnswer, endAnswer;
    int starts = 0, ends = 0;
    // Starts at -1 so that an end handler that was never called cannot pass for real progress.
    float progressAtEnd = -1;
    std::string failed;
};

class SceneHelperTest : public frameworktest::World {
  protected:
    void SetUp() override {
        World::SetUp();
        // The process id keeps test runs going on at the same time from removing each other's
        // files.
        folder = std::filesystem::temp_directory_path() / ("scenehelper-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (const char* name : {"first", "second"}) {
            std::ofstream(folder / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "objects": [{"name": "In)" << name << R"("}]})";
            SceneManager::RegisterScene(name, (folder / (std::string(name) + ".json")).string());
        }
        SceneManager::LoadSceneNow("first");
    }
    void TearDown() override {
        World::TearDown();
        SceneManager::Reset();
        // The files go last, after the world and the scene manager that load from them.
        std::filesystem::remove_all(folder);
    }
    // Frames until the load ends (the helper stops loading) or the limit passes.
    int FramesUntilIdle(int limit = 30) {
        int n = 0;
        // The limit keeps a load that never finishes from hanging the run; the checks after the
        // loop fail instead.
        while (SceneHelper::isSceneLoading() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    std::filesystem::path folder;
};

TEST_F(SceneHelperTest, WithoutCallbackActivationIsHeldUntilThresholdThenAllowed) {
    ASSERT_TRUE(SceneHelper::LoadSceneAsync("second", "test"));
    EXPECT_NE(GameObject::Find("[SceneHelper]"), nullptr);
    EXPECT_TRUE(SceneHelper::isSceneLoading());
    FramesUntilIdle();
    EXPECT_FALSE(SceneHelper::isSceneLoading());
    Frame(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
    EXPECT_NE(GameObject::Find("Insecond"), nullptr);
    EXPECT_NE(GameObject::Find("[SceneHelper]"), nullptr);  // persistent
}

TEST_F(SceneHelperTest, SecondLoadWhileOneRunsIsRefused) {
    LogCapture log;
    ASSERT_TRUE(SceneHelper::LoadSceneAsync("second", "test"));
    auto late = std::make_shared<ScriptedCallback>(true, false);
    EXPECT_FALSE(SceneHelper::LoadSceneAsync("first", "again", late));
    EXPECT_TRUE(
        log.Contains("GetItemAsset->again->LoadScene= first -> isSceneLoading=true,CanNotLoadNow!!!"));
    // The refusal comes before the callback is told anything, so a refused caller learns of it
    // from the return value.
    EXPECT_EQ(late->starts, 0);
    FramesUntilIdle();
    Frame(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
}

TEST_F(SceneHelperTest, CallbackAnswersDecideActivation) {
    struct Case {
        bool start, end;
        bool activates;
    };
    // Start answering true leaves activation to the engine; start false and end true hands it to the
    // callback.
    for (Case c : {Case{true, false, true}, Case{false, false, true}, Case{true, true, true},
                   Case{false, true, false}}) {
        SceneManager::LoadSceneNow("first");
        auto callback = std::make_shared<ScriptedCallback>(c.start, c.end);
        ASSERT_TRUE(SceneHelper::LoadSceneAsync("second", "test", callback));
        FramesUntilIdle();
        Frame(2);
        EXPECT_EQ(callback->starts, 1);
        EXPECT_EQ(callback->ends, 1);
        EXPECT_GT(callback->progressAtEnd, SceneHelper::kActivationThreshold);
        // Only false, true holds the scene back: the callback claims the activation at the end and
        // never allows it. With true, true the end answer changes nothing, since the start answer
        // has already left activation to the engine.
        EXPECT_EQ(SceneManager::activeSceneName() == "second", c.activates) << c.start << c.end;
        // The next row loads both scenes without registering them again, so this relies on Reset
        // keeping the registrations.
        SceneManager::Reset();  // drop a load held back by its callback
    }
}

TEST_F(SceneHelperTest, EmptyAndUnknownScenesFailWithoutBlockingLaterLoads) {
    auto callback = std::make_shared<ScriptedCallback>(true, false);
    EXPECT_FALSE(SceneHelper::LoadSceneAsync("", "test", callback));
    EXPECT_EQ(callback->failed, "Can not empty SceneName!!");
    // An empty name fails inside the call, but an unknown one is accepted and fails only as frames
    // run. A true result therefore means the load was started, not that the scene exists.
    EXPECT_TRUE(SceneHelper::LoadSceneAsync("nowhere", "test", callback));
    Frame(2);
    EXPECT_EQ(callback->failed, "Can not AsyncScene nowhere");
    EXPECT_FALSE(SceneHelper::isSceneLoading());
    EXPECT_TRUE(SceneHelper::LoadSceneAsync("second", "test"));
}

TEST(SimpleSceneCallbackImplTest, HandlersAnswerWhetherADelegateRan) {
    AsyncOperation op;
    SimpleSceneCallbackImpl empty;
    EXPECT_FALSE(empty.OnSceneLoadStart(op));
    EXPECT_FALSE(empty.OnSceneLoadEnd(op));
    int calls = 0;
    // The steps of 1 and 10 tell the delegates apart: 11 means each ran once, while running one of
    // them twice would give 2 or 20.
    SimpleSceneCallbackImpl both([&](AsyncOperation&) { ++calls; }, [&](AsyncOperation&) { calls += 10; });
    EXPECT_TRUE(both.OnSceneLoadStart(op));
    EXPECT_TRUE(both.OnSceneLoadEnd(op));
    EXPECT_EQ(calls, 11);
}

}  // namespace
