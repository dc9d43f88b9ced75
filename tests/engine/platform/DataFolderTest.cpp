#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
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

// A process id that is certainly not running: a child that has exited and been reaped.
pid_t DeadProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(DataFolderTest, TemporariesOfWritesCutShortAreRemovedWhenTheFolderIsFirstUsed) {
    const std::string dead = std::to_string(DeadProcess());
    const std::string alive = std::to_string(::getppid());
    const std::string chosen = folder.File("data");
    ASSERT_EQ(::mkdir(chosen.c_str(), 0755), 0);
    const std::vector<std::string> stale = {".Player.json." + dead + "-0.tmp",
                                            ".LevelScore.json." + dead + "-17.tmp"};
    const std::vector<std::string> kept = {".Player.json." + alive + "-3.tmp", ".notes.tmp",
                                           ".x." + dead + ".tmp", "Player.json", dead + "-0.tmp"};
    for (const auto& name : stale) ASSERT_TRUE(Files::WriteAtomic(chosen + "/" + name, "half"));
    for (const auto& name : kept) ASSERT_TRUE(Files::WriteAtomic(chosen + "/" + name, "keep"));

    DataFolder::Set(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);

    for (const auto& name : stale) EXPECT_FALSE(Files::Exists(chosen + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(Files::Exists(chosen + "/" + name)) << name;
}

}  // namespace
}  // namespace engine
