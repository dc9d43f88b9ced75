#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

using namespace engine;

namespace {

// Two content roots, one holding a sound and a prefab the other lacks, and the root in place before.
class ContentCachesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(withThem_.path().empty());
        ASSERT_FALSE(without_.path().empty());
        auto shippedSound = Files::ReadAll(Content::ResourcesRoot() + "/sounds/alev_vurus.json");
        ASSERT_TRUE(shippedSound);
        std::filesystem::create_directories(withThem_.File("resources/sounds"));
        std::filesystem::create_directories(withThem_.File("resources/things"));
        ASSERT_TRUE(Files::WriteAtomic(withThem_.File("resources/sounds/ping.json"), *shippedSound));
        ASSERT_TRUE(Files::WriteAtomic(withThem_.File("resources/things/box.json"), R"({"name": "box"})"));
    }
    void TearDown() override { Content::SetRoot(previous_); }

    engine::testing::TempFolder withThem_, without_;
    std::string previous_ = Content::Root();
};

// What was missing under one root is found under the next, and what was there is gone: no cache keeps a
// file, or its absence, from the root it was read under.
TEST_F(ContentCachesTest, ANewRootReadsItsOwnSoundsAndPrefabs) {
    Content::SetRoot(without_.path());
    {
        LogCapture log;  // both are missing here, each with an error line
        EXPECT_TRUE(AudioClip::Load("sounds/ping")->placeholder());
        EXPECT_FALSE(Resources::Load("things/box").valid());
    }
    Content::SetRoot(withThem_.path());
    EXPECT_FALSE(AudioClip::Load("sounds/ping")->placeholder());
    EXPECT_TRUE(Resources::Load("things/box").valid());

    Content::SetRoot(without_.path());
    LogCapture log;
    EXPECT_TRUE(AudioClip::Load("sounds/ping")->placeholder());
    EXPECT_FALSE(Resources::Load("things/box").valid());
    EXPECT_TRUE(log.Contains("sounds/ping")) << log.Text();
}

}  // namespace
