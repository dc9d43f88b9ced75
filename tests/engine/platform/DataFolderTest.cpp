#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

using testing::ScopedEnv;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::Set(""); }
    void TearDown() override { DataFolder::Set(""); }
    testing::TempFolder folder;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeAndCreatesTheFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", folder.File("share").c_str());
    EXPECT_EQ(DataFolder::Path(), folder.File("share/volkaran"));
    EXPECT_TRUE(IsFolder(folder.File("share/volkaran")));
    EXPECT_EQ(DataFolder::File("Player.json"), folder.File("share/volkaran/Player.json"));
}

TEST_F(DataFolderTest, FallsBackToTheHomeFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", folder.path().c_str());
    EXPECT_EQ(DataFolder::Path(), folder.File(".local/share/volkaran"));
    EXPECT_TRUE(IsFolder(folder.File(".local/share/volkaran")));
}

TEST_F(DataFolderTest, AChosenFolderWinsUntilItIsCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", folder.File("share").c_str());
    DataFolder::Set(folder.File("chosen/deep/"));
    EXPECT_EQ(DataFolder::Path(), folder.File("chosen/deep"));
    EXPECT_TRUE(IsFolder(folder.File("chosen/deep")));
    DataFolder::Set("");
    EXPECT_EQ(DataFolder::Path(), folder.File("share/volkaran"));
}

}  // namespace
}  // namespace engine
