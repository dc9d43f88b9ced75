#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "RunProgram.h"
#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;
using apptest::RunVolkaran;

namespace {

TEST(CommandLine, HeadlessDemoRunsThreeSecondsAsOneHundredEightyFrames) {
    engine::testing::TempFolder data;
    auto r = RunVolkaran("--headless --scene demo --seconds 3 --seed 1 --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    // 180 frames over 3 seconds means a fixed 60 frames per second, so the count does not depend
    // on how fast the machine is.
    EXPECT_EQ(r.lastLine(), "frames: 180") << r.output;
    EXPECT_NE(r.output.find("demo: coroutine resumed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: delayed call"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: tween completed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: trigger entered"), std::string::npos) << r.output;
}

// True while some process holds the lock file of `folder`.
bool LockHeld(const fs::path& folder) {
    const int fd = ::open((folder / "volkaran.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST(CommandLine, ASecondGameOnADataFolderInUseNamesItAndExitsOne) {
    engine::testing::TempFolder data;
    const std::string folder = data.path();
    // The first game plays for far longer than the test takes; it is killed at the end.
    const pid_t first = ::fork();
    if (first == 0) {
        const std::string binary = std::string(VOLKARAN_BINARY_DIR) + "/volkaran";
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--offline", "--seconds", "600000",
                "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    for (int i = 0; i < 1000 && !LockHeld(folder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockHeld(folder)) << "the first game never took the lock";

    const std::string inUse = "volkaran: the data folder " + folder + " is in use";
    // Without a window nothing but the line is shown.
    for (const char* args : {"--headless --offline --frames 1", "--headless --level 3 --autoplay --seed 1"}) {
        auto second = RunVolkaran(std::string(args) + " --data-dir " + folder);
        EXPECT_EQ(second.status, 1) << args << "\n" << second.output;
        EXPECT_NE(second.output.find(inUse), std::string::npos) << args << "\n" << second.output;
        EXPECT_EQ(second.output.find("MessageBox"), std::string::npos) << args << "\n" << second.output;
    }
    // A game that would open a window also shows the message in a box, after the line. Without a display the
    // box cannot open, which the run says; with one it waits for the player to close it.
    auto windowed = RunVolkaran("--offline --frames 1 --data-dir " + folder,
                                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_EQ(windowed.status, 1) << windowed.output;
    // EXPECT, not ASSERT: the first game is killed below whatever happened.
    const size_t line = windowed.output.find(inUse);
    const size_t box =
        windowed.output.find("MessageBox: the message \"Volkaran cannot start\" could not be shown");
    EXPECT_NE(line, std::string::npos) << windowed.output;
    EXPECT_NE(box, std::string::npos) << windowed.output;
    if (line != std::string::npos && box != std::string::npos) {
        EXPECT_LT(line, box) << windowed.output;
    }
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);

    // Killed, the first game holds nothing: the next one plays.
    auto next = RunVolkaran("--headless --offline --frames 1 --data-dir " + folder);
    EXPECT_EQ(next.status, 0) << next.output;
}

TEST(CommandLine, UnknownFlagExitsTwoWithUsage) {
    auto r = RunVolkaran("--no-such-flag");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown argument '--no-such-flag'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: volkaran"), std::string::npos) << r.output;
    // Here the flag is known but its value is missing; the next line gives a value that is not
    // accepted.
    EXPECT_EQ(RunVolkaran("--frames").status, 2);
    EXPECT_EQ(RunVolkaran("--platform moon").status, 2);
}

TEST(CommandLine, NumericOptionsOutsideAFiniteSensibleRangeExitTwoWithUsage) {
    for (const char* args : {"--seconds nan",       "--seconds inf",
                             "--seconds -inf",      "--seconds 1e308",
                             "--seconds 604801",    "--seconds -1",
                             "--seconds 0x10",      "--seconds ' 5'",
                             "--seconds 5s",        "--frames 36288001",
                             "--frames 1e3",        "--frames -2",
                             "--seed -1",           "--seed 18446744073709551616",
                             "--window 100000x100", "--window 0x100",
                             "--window nanxnan",    "--sprites -1",
                             "--texts 100001",      "--sprites many"}) {
        auto r = RunVolkaran(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: volkaran"), std::string::npos) << args << "\n" << r.output;
    }
    // The edges of the range are accepted.
    engine::testing::TempFolder data;
    EXPECT_EQ(
        RunVolkaran("--headless --scene demo --seconds 0.05 --frames 36288000 --data-dir " + data.path())
            .status,
        0);
}

TEST(CommandLine, HelpListsTheOptionsOfTheBattleAndCareerTools) {
    auto r = RunVolkaran("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* option :
         {"--level N", "--autoplay", "--simulate", "--campaign", "--levels A-B", "--runs N",
          "--plot FILE.svg", "--tower FILE", "--policy P", "--script FILE", "bottom-left"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option << "\n" << r.output;
}

TEST(CommandLine, ALevelOutsideTheShippedListIsRefused) {
    engine::testing::TempFolder data;
    for (const char* level : {"0", "-1", "121", "two"}) {
        auto r = RunVolkaran(std::string("--headless --autoplay --seed 1 --level ") + level + " --data-dir " +
                             data.path());
        EXPECT_EQ(r.status, 2) << level << "\n" << r.output;
        EXPECT_NE(
            r.output.find("--level needs a level number from 1 to 120, not '" + std::string(level) + "'"),
            std::string::npos)
            << r.output;
    }
}

TEST(CommandLine, CheckContentPassesOnShippedContentAndNamesAPlantedError) {
    auto clean = RunVolkaran("--check-content");
    EXPECT_EQ(clean.status, 0) << clean.output;

    // A copy of the shipped content with one broken prefab planted in it.
    engine::testing::TempFolder temp;
    fs::path copy = temp.path();
    // The error is planted in a copy so the shipped content stays intact for other tests. Without
    // the recursive option, fs::copy would leave out the subfolders.
    fs::copy(fs::path(VOLKARAN_TEST_DIR) / ".." / "content", copy / "content", fs::copy_options::recursive);
    fs::create_directories(copy / "content" / "resources" / "planted");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(copy / "content" / "resources" / "planted" / "bad.json")
        << R"({"name": "bad", "components": [{"type": "NoSuchComponent"}]})";
    auto broken = RunVolkaran("--check-content --content " + (copy / "content").string());
    EXPECT_EQ(broken.status, 1) << broken.output;
    // The message must locate the fault by file and by path within the JSON: index 0 is the first
    // and only component.
    EXPECT_NE(
        broken.output.find("planted/bad.json: /components/0/type: unknown component type 'NoSuchComponent'"),
        std::string::npos)
        << broken.output;
}

// A device without a network, for real: a network namespace of its own has only a loopback interface. The
// game says so when a request for an outside service would go, sends none, and plays on.
TEST(CommandLine, AProcessWithoutANetworkSeesThatItHasNone) {
    if (std::system("unshare -rn true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this machine does not allow a network namespace of one's own (unshare -rn)";
    engine::testing::TempFolder data;
    std::ifstream shipped(VOLKARAN_SOURCE_DIR "/content/config/deployment.json");
    std::string settings((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(settings.empty());
    // The same deployment, with its services elsewhere than on this machine.
    const std::string local = "http://127.0.0.1:18480";
    for (size_t at = settings.find(local); at != std::string::npos; at = settings.find(local, at))
        settings.replace(at, local.size(), "https://sdk.volkaran.example");
    const std::string config = data.path() + "/remote.json";
    std::ofstream(config) << settings;
    auto r = RunVolkaran("--headless --frames 5 --config " + config + " --data-dir " + data.path() + "/data",
                         "unshare -rn ");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("network: the device has no network"), std::string::npos) << r.output;
}

}  // namespace

// A simulation opens no sound device, even in a run with a window's modules, and says once that sound is
// off however many battles it plays.
TEST(CommandLine, ASimulationIsQuiet) {
    engine::testing::TempFolder data;
    auto r = RunVolkaran("--simulate --levels 1-3 --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("audio: no device"), std::string::npos) << r.output;
    size_t said = 0;
    for (size_t at = r.output.find("sound is off"); at != std::string::npos;
         at = r.output.find("sound is off", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << r.output;
}

// The network, sound, picture and font libraries are loaded when first used: the help and an offline
// headless frame map none of them.
TEST(CommandLine, TheHelpAndAnOfflineHeadlessFrameLoadNoLibraryTheyDoNotUse) {
    engine::testing::TempFolder data;
    ::setenv("LD_DEBUG", "files", 1);
    auto help = RunVolkaran("--help");
    auto frame = RunVolkaran("--headless --offline --frames 1 --data-dir " + data.path());
    ::unsetenv("LD_DEBUG");
    ASSERT_NE(help.output.find("libSDL2-2.0.so.0"), std::string::npos) << "no loader trace: " << help.output;
    for (const char* library : {"libcurl.so", "libSDL2_mixer", "libSDL2_image", "libSDL2_ttf"}) {
        EXPECT_EQ(help.output.find(library), std::string::npos) << library;
        EXPECT_EQ(frame.output.find(library), std::string::npos) << library;
    }
}
