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
    for (const char* args :
         {"--seconds nan", "--seconds inf", "--seconds -inf", "--seconds 1e308", "--seconds 604801",
          "--seconds -1", "--seconds 0x10", "--seconds ' 5'", "--seconds 5s", "--frames 36288001",
          "--frames 1e3", "--frames -2", "--seed -1", "--seed 18446744073709551616", "--window 100000x100",
          "--window 0x100", "--window nanxnan"}) {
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
