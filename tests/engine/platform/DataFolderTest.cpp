#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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

// An open lock file of the folder holding the lock, as another game would.
class OtherHolder {
  public:
    explicit OtherHolder(const std::string& folder)
        : fd_(::open((folder + "/" + DataFolder::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~OtherHolder() { Release(); }
    bool Take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

TEST_F(DataFolderTest, OneProcessAtATimeHoldsTheFoldersLock) {
    const std::string chosen = folder.File("data");
    DataFolder::Set(chosen);
    std::string error;
    {
        OtherHolder other((DataFolder::Path()));
        ASSERT_TRUE(other.Take());
        EXPECT_FALSE(DataFolder::Lock(error));
        EXPECT_EQ(error.find("the data folder " + chosen + " is in use"), 0u) << error;
    }
    // The other one has ended: the folder is free, and now this process keeps the others out.
    error.clear();
    EXPECT_TRUE(DataFolder::Lock(error)) << error;
    EXPECT_TRUE(DataFolder::Lock(error)) << "a second Lock of the same process holds already";
    EXPECT_FALSE(OtherHolder(chosen).Take());
    // Moving to another folder lets go of the first.
    DataFolder::Set(folder.File("other"));
    EXPECT_TRUE(OtherHolder(chosen).Take());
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
