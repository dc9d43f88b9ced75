/*
 * Checks that files written together through `FileBatch` end up complete and that no stray
 * temporary stays in their folder. The tests run against a real temporary folder and compare file
 * contents, whole folder listings, a counter of file system syncs and captured log lines. The
 * failure cases provoke errors at two different stages of a commit. The last test kills a forked
 * writer at random moments and reads back what it left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileBatch.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// gtest builds a new fixture object for each test, so each one starts with its own `folder`.
class FileBatchTest : public ::testing::Test {
  protected:
    // A fatal failure in `SetUp` keeps gtest from running the test body, so no test writes files
    // without a folder.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    testing::TempFolder folder;
};

TEST_F(FileBatchTest, CommitReplacesEveryFileAndLeavesNoTemporaries) {
    ASSERT_TRUE(Files::WriteAtomic(folder.File("Player.json"), "old player"));
    FileBatch batch;
    batch.Add(folder.File("Player.json"), "first player");
    batch.Add(folder.File("LevelScore.json"), "score");
    batch.Add(folder.File("Player.json"), "new player");  // the later content wins
    ASSERT_TRUE(batch.Commit());
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(Files::ReadAll(folder.File("Player.json")), "new player");
    EXPECT_EQ(Files::ReadAll(folder.File("LevelScore.json")), "score");
    // The whole listing is compared, so a leftover temporary fails the test whatever its name is.
    EXPECT_EQ(testing::TempFolder::Entries(folder.path()),
              (std::vector<std::string>{"LevelScore.json", "Player.json"}));
    EXPECT_TRUE(FileBatch().Commit());  // nothing to write is no failure
}

// Several files saved together are made durable by one sync of their file system, which covers what
// was written there before it (a preference store's log) and nothing written after; one file alone is
// synced by itself.
TEST_F(FileBatchTest, SeveralFilesAreSyncedByOneSyncOfTheirFileSystem) {
    struct stat info;
    ASSERT_EQ(::stat(folder.path().c_str(), &info), 0);
    // `SyncedSince` is asked about this count, so syncs made by earlier tests in the same process
    // do not matter.
    const uint64_t before = Files::FileSystemSyncs();
    ASSERT_TRUE(Files::WriteAtomic(folder.File("Player.json"), "player"));
    EXPECT_FALSE(Files::SyncedSince(info.st_dev, before)) << "one file syncs alone";
    FileBatch batch;
    batch.Add(folder.File("Player.json"), "new player");
    batch.Add(folder.File("LevelScore.json"), "score");
    ASSERT_TRUE(batch.Commit());
    EXPECT_TRUE(Files::SyncedSince(info.st_dev, before));
    // With the count as it is now, nothing has been synced since, so the same question that was
    // just true turns false.
    EXPECT_FALSE(Files::SyncedSince(info.st_dev, Files::FileSystemSyncs())) << "a later write is not covered";
    EXPECT_EQ(Files::ReadAll(folder.File("Player.json")), "new player");
    EXPECT_EQ(Files::ReadAll(folder.File("LevelScore.json")), "score");
}

TEST_F(FileBatchTest, FailuresSayWhatWasKeptAndLeaveNoTemporaries) {
    struct Case {
        const char* name;
        std::string failing;  // the second file of the batch, which cannot be written
        bool firstReplaced;   // whether the first file got its new content all the same
        std::string expectedLine;
    };
    // `taken` is a directory that is not empty, so a temporary can be made beside it but the
    // rename onto it fails. `missing` is not created, so there the batch already fails when it
    // makes the temporary.
    std::filesystem::create_directories(folder.File("taken/full"));
    const Case cases[] = {
        {"before any rename", folder.File("missing/LevelScore.json"), false,
         "cannot create a temporary file in " + folder.File("missing") + ": No such file or directory; " +
             folder.File("missing/LevelScore.json") +
             " is left as it was; none of the 1 file(s) written with it was replaced"},
        {"at the second rename", folder.File("taken"), true,
         "cannot replace " + folder.File("taken") +
             ": Is a directory; the old file is kept; 1 of the 2 files written together were replaced before "
             "it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case leaves "new" in this file, so each round puts "old" back before it
        // commits.
        ASSERT_TRUE(Files::WriteAtomic(folder.File("Player.json"), "old"));
        FileBatch batch;
        batch.Add(folder.File("Player.json"), "new");
        batch.Add(c.failing, "never");
        LogCapture log;
        EXPECT_FALSE(batch.Commit());
        EXPECT_EQ(log.Count("[error]"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.expectedLine)) << log.Text();
        EXPECT_EQ(Files::ReadAll(folder.File("Player.json")), c.firstReplaced ? "new" : "old");
        // `taken` was created before the loop and belongs in the listing of both cases; anything
        // further would be a leftover of the failed commit.
        EXPECT_EQ(testing::TempFolder::Entries(folder.path()),
                  (std::vector<std::string>{"Player.json", "taken"}));
        EXPECT_EQ(testing::TempFolder::Entries(folder.File("taken")), std::vector<std::string>{"full"});
    }
}

TEST_F(FileBatchTest, AProcessKilledWhileCommittingLeavesEachFileOldOrNew) {
    const std::string names[] = {"Player.json", "LevelScore.json", "LevelsData.json"};
    // At 100000 bytes of a single letter, a partly written file shows by its size and a mixed one
    // by its content.
    const std::string a(100000, 'a');
    const std::string b(100000, 'b');
    for (const std::string& name : names) ASSERT_TRUE(Files::WriteAtomic(folder.File(name), a));
    // The fixed seed repeats the same series of delays in each run, though where in a commit a
    // kill lands still depends on scheduling.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run the rest of the test or the fixture's
        // clean-up on the parent's folder; only SIGKILL ends it.
        if (child == 0) {
            for (int i = 0;; ++i) {
                FileBatch batch;
                // Even rounds write `b` and odd ones `a`, so successive commits of one child
                // replace each file with different content.
                for (const std::string& name : names) batch.Add(folder.File(name), i % 2 == 0 ? b : a);
                batch.Commit();
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so nobody writes while the files are read. Each file is
        // judged alone: one may hold `a` and the next `b`, because a kill between two renames
        // leaves the batch half replaced.
        for (const std::string& name : names) {
            std::optional<std::string> content = Files::ReadAll(folder.File(name));
            ASSERT_TRUE(content.has_value()) << "round " << round << ", " << name;
            ASSERT_TRUE(*content == a || *content == b)
                << "round " << round << ", " << name << ": " << content->size() << " bytes";
        }
    }
    // What the killed writers left behind is what the next start clears away.
    Files::RemoveStaleTemporaries(folder.path());
    EXPECT_EQ(testing::TempFolder::Entries(folder.path()),
              (std::vector<std::string>{"LevelScore.json", "LevelsData.json", "Player.json"}));
}

}  // namespace
}  // namespace engine
