#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;
using apptest::RunVolkaran;

namespace {

TEST(CommandLine, HeadlessDemoRunsThreeSecondsAsOneHundredEightyFrames) {
    engine::testing::TempFolder data;
    auto r = RunVolkaran("--headless --scene demo --seconds 3 --seed 1 --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.lastLine(), "frames: 180") << r.output;
    EXPECT_NE(r.output.find("demo: coroutine resumed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: delayed call"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: tween completed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo: trigger entered"), std::string::npos) << r.output;
}

TEST(CommandLine, UnknownFlagExitsTwoWithUsage) {
    auto r = RunVolkaran("--no-such-flag");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown argument '--no-such-flag'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: volkaran"), std::string::npos) << r.output;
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

TEST(CommandLine, CheckContentPassesOnShippedContentAndNamesAPlantedError) {
    auto clean = RunVolkaran("--check-content");
    EXPECT_EQ(clean.status, 0) << clean.output;

    // A copy of the shipped content with one broken prefab planted in it.
    engine::testing::TempFolder temp;
    fs::path copy = temp.path();
    fs::copy(fs::path(VOLKARAN_TEST_DIR) / ".." / "content", copy / "content", fs::copy_options::recursive);
    fs::create_directories(copy / "content" / "resources" / "planted");
    std::ofstream(copy / "content" / "resources" / "planted" / "bad.json")
        << R"({"name": "bad", "components": [{"type": "NoSuchComponent"}]})";
    auto broken = RunVolkaran("--check-content --content " + (copy / "content").string());
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(
        broken.output.find("planted/bad.json: /components/0/type: unknown component type 'NoSuchComponent'"),
        std::string::npos)
        << broken.output;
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
