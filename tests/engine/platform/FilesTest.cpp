/*
 * Runs the file helpers against a real temporary folder: atomic replacement, reading, listing,
 * renaming and removal. The fixture gives each test its own folder, and the tests judge a call by
 * what can be read back, by the names left in the folder and by the log. Two tests fork a child,
 * so that a write can be killed or cut short without harming the test process, and the parent then
 * inspects the same path.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// Every name in the folder, hidden ones included, to see what a write left behind.
std::string Bytes(size_t size, unsigned seed) {
    // The same size and seed give the same bytes on every run. The values cover the whole byte
    // range, zero and line breaks included.
    std::string data(size, '\0');
    std::mt19937 random(seed);
    for (char& c : data) c = static_cast<char>(random());
    return data;
}

class FilesTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test works with an empty
    // folder path.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    testing::TempFolder folder;
};

TEST_F(FilesTest, WriteAtomicThenReadAllGivesBackEveryByte) {
    const std::string path = folder.File("Player.json");
    // The sizes go from 100000 bytes to 15 and then to 0, so a write that left the tail of a
    // longer predecessor would be noticed.
    const std::string first = Bytes(100000, 1);
    const std::string second = "{\"KatSayisi\":3}";
    ASSERT_TRUE(Files::WriteAtomic(path, first));
    EXPECT_EQ(Files::ReadAll(path), first);
    ASSERT_TRUE(Files::WriteAtomic(path, second));
    EXPECT_EQ(Files::ReadAll(path), second);
    ASSERT_TRUE(Files::WriteAtomic(path, ""));
    EXPECT_EQ(Files::ReadAll(path), "");
    // A temporary file left by one of the three writes would appear here as a second name.
    EXPECT_EQ(testing::TempFolder::Entries(folder.path()), std::vector<std::string>{"Player.json"});
}

TEST_F(FilesTest, AProcessKilledWhileWritingLeavesTheOldFileOrTheNewOne) {
    const std::string path = folder.File("LevelScore.json");
    // Equal length but no byte in common: a cut or mixed file equals neither text.
    const std::string a(300000, 'a');
    const std::string b(300000, 'b');
    ASSERT_TRUE(Files::WriteAtomic(path, a));
    // The fixed seed repeats the same delays of 0 to 30 ms, though scheduling still decides which
    // step of the write the kill hits.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child cannot reach the assertions below and ends only
            // by the kill.
            for (int i = 0;; ++i) Files::WriteAtomic(path, i % 2 == 0 ? b : a);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::optional<std::string> content = Files::ReadAll(path);
        // An absent file fails too: the path must name a complete file at every moment of a
        // replacement.
        ASSERT_TRUE(content.has_value()) << "round " << round;
        ASSERT_TRUE(*content == a || *content == b)
            << "round " << round << ": " << content->size() << " bytes";
    }
}

TEST_F(FilesTest, AWriteThatFailsHalfwayKeepsTheOldFileAndCleansUp) {
    const std::string path = folder.File("Player.json");
    const std::string old = "{\"old\":true}";
    ASSERT_TRUE(Files::WriteAtomic(path, old));

    // The child may write at most 1 KB per file, so the 8 KB write fails part of the way through.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the
        // child, so the failure path gets to run.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        bool written = Files::WriteAtomic(path, std::string(8192, 'n'));
        // A failed expectation in the child would not reach the parent, so the verdict travels in
        // the exit code.
        bool reported =
            log.Contains("[error] Files: cannot write " + path) && log.Contains("the old file is kept");
        ::_exit(written ? 1 : reported ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal must stop
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success; 2: no clear error line";
    EXPECT_EQ(Files::ReadAll(path), old);
    EXPECT_EQ(testing::TempFolder::Entries(folder.path()), std::vector<std::string>{"Player.json"});
}

TEST_F(FilesTest, WritesThatCannotHappenSayWhyAndChangeNothing) {
    // A file cannot be renamed over a directory, which makes "taken" a target that fails only at
    // the last step.
    std::filesystem::create_directory(folder.File("taken"));
    ASSERT_TRUE(Files::WriteAtomic(folder.File("taken/inside.txt"), "x"));
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {folder.File("missing/Player.json"), "cannot create a temporary file in " + folder.File("missing")},
        {folder.File("taken"), "cannot replace " + folder.File("taken")},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic(c.path, "new"));
        EXPECT_EQ(log.Count("[error]"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.expected)) << log.Text();
    }
    EXPECT_EQ(Files::ReadAll(folder.File("taken/inside.txt")), "x");
    EXPECT_EQ(testing::TempFolder::Entries(folder.path()), std::vector<std::string>{"taken"});
}

TEST_F(FilesTest, ReadAllAnswersNothingForAMissingFileAndLogsOtherFailures) {
    {
        LogCapture log;
        EXPECT_EQ(Files::ReadAll(folder.File("absent.json")), std::nullopt);
        EXPECT_EQ(log.Text(), "");
    }
    LogCapture log;
    // The folder exists but cannot be read as a file, so this counts as a failure and not as
    // absence.
    EXPECT_EQ(Files::ReadAll(folder.path()), std::nullopt);
    EXPECT_TRUE(log.Contains("[error] Files: cannot read " + folder.path())) << log.Text();
}

TEST_F(FilesTest, ListFindsRegularFilesByExtensionInOrder) {
    for (const char* name : {"b.json", "a.json", "c.txt", ".hidden.json", "json"}) {
        ASSERT_TRUE(Files::WriteAtomic(folder.File(name), name));
    }
    std::filesystem::create_directory(folder.File("folder.json"));
    // The result holds full paths in sorted order, although b.json was written first. The hidden
    // file, the directory and the name "json" without a dot are left out.
    EXPECT_EQ(Files::List(folder.path(), ".json"),
              (std::vector<std::string>{folder.File("a.json"), folder.File("b.json")}));
    // An empty extension accepts b.json, a.json, c.txt and json, which makes 4; the hidden file
    // and the directory still do not count.
    EXPECT_EQ(Files::List(folder.path(), "").size(), 4u);
    LogCapture log;
    EXPECT_TRUE(Files::List(folder.File("nowhere"), ".json").empty());
    EXPECT_EQ(log.Text(), "");
}

TEST_F(FilesTest, ExistsRemoveAndRename) {
    const std::string from = folder.File("LevelsData.json");
    const std::string to = folder.File("LevelsData.old");
    ASSERT_TRUE(Files::WriteAtomic(from, "levels"));
    EXPECT_TRUE(Files::Exists(from));
    EXPECT_TRUE(Files::Rename(from, to));
    EXPECT_FALSE(Files::Exists(from));
    EXPECT_EQ(Files::ReadAll(to), "levels");
    {
        LogCapture log;
        // The source is already gone, and the failed attempt must not harm the target.
        EXPECT_FALSE(Files::Rename(from, to));
        EXPECT_TRUE(log.Contains("[error] Files: cannot rename " + from)) << log.Text();
        EXPECT_EQ(Files::ReadAll(to), "levels");
    }
    EXPECT_TRUE(Files::Remove(to));
    EXPECT_FALSE(Files::Exists(to));
    LogCapture log;
    EXPECT_FALSE(Files::Remove(to));
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace engine
