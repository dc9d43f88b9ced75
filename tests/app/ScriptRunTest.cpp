/*
 * Checks scripts at two levels: ScriptRunner::Parse called in-process for its messages and
 * ordering, then the built game run as a child process and judged by its exit status and printed
 * text. Runs that start the game go through RunVolkaran with a data directory inside a TempFolder,
 * so no save carries over from one run to another. The runs here expect status 0 when expectations
 * hold, 1 when one fails and 2 for a bad option.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/TempFolder.h"  // tests/engine/platform

using engine::ScriptRunner;
namespace fs = std::filesystem;

namespace {

TEST(ScriptFile, LinesThatCannotBeReadAreNamedWithTheirLine) {
    // `error` is a fragment looked for anywhere in the message, so some cases leave out the file
    // and line prefix.
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"at 1 tap", "s.txt:1: cannot read 'tap'"},
          Case{"# fine\n\nat x tap A", "s.txt:3: 'x' is not a time"},
          Case{"at nan tap A", "'nan' is not a time"}, Case{"at 1e308 tap A", "'1e308' is not a time"},
          Case{"tap A", "s.txt:1: expected 'at SECONDS"}, Case{"at 1 key hyper", "unknown key 'hyper'"},
          Case{"at 1 expect A maybe", "cannot read 'expect'"},
          Case{"at 1 expect pref ses", "cannot read 'expect'"}}) {
        // Declared inside the loop so that one case's message cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.text, "s.txt", error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ScriptFile, ActionsKeepTheirWordsAndRunInTimeOrder) {
    std::string error;
    auto actions = ScriptRunner::Parse(
        "at 2 type hello world\nat 0.5 tap 100 200\nat 1 expect Canvas/Label text=Two words\n"
        "at 1 expect pref levelcpu=4\nat 1.5 key Escape\n",
        "s.txt", error);
    ASSERT_TRUE(actions.has_value()) << error;
    // Fatal on purpose, as the lines below index up to element 4.
    ASSERT_EQ(actions->size(), 5u);
    EXPECT_EQ((*actions)[0].verb, ScriptRunner::Verb::TapPoint);
    EXPECT_FLOAT_EQ((*actions)[0].point.y, 200);
    // The times 2, 0.5, 1, 1, 1.5 become 0.5, 1, 1, 1.5, 2. The two actions at 1 keep their file
    // order, so the label is at index 1 and the pref at index 2.
    EXPECT_EQ((*actions)[1].words[1], "text=Two words");
    EXPECT_EQ((*actions)[2].verb, ScriptRunner::Verb::ExpectPref);
    EXPECT_EQ((*actions)[3].verb, ScriptRunner::Verb::Key);
    EXPECT_EQ((*actions)[4].words[0], "hello world");
    EXPECT_EQ((*actions)[4].line, 1);
}

// The options a script asks for in a comment line "# args: --level 3 --autoplay".
std::string ScriptArgs(const fs::path& file) {
    std::ifstream in(file);
    const std::string marker = "# args:";
    // rfind with position 0 matches only at the line's start, and the first such line wins. The
    // returned text keeps its leading space, which separates it from the data path it is appended
    // to.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(marker, 0) == 0) return line.substr(marker.size());
    return "";
}

// Every script under tests/scripts is a regression case of what a player does: it must pass. The device
// reports no network, so a service that happens to listen on this machine cannot change what a script sees.
TEST(ScriptRun, TheRegressionScriptsPass) {
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(VOLKARAN_TEST_DIR "/scripts")) {
        if (entry.path().extension() != ".txt") continue;
        ++scripts;
        // Made anew for each script, since directory order is unspecified and no script may depend
        // on another's save.
        engine::testing::TempFolder data;
        apptest::ProgramResult r =
            apptest::RunVolkaran("--headless --offline --seed 3 --script " + entry.path().string() +
                                 " --data-dir " + data.path() + ScriptArgs(entry.path()));
        EXPECT_EQ(r.status, 0) << entry.path().filename() << "\n" << r.output;
        EXPECT_NE(r.output.find("all expectations met"), std::string::npos) << entry.path().filename() << "\n"
                                                                            << r.output;
    }
    // Without this count, a folder holding no .txt file would pass.
    EXPECT_GT(scripts, 0);
}

TEST(ScriptRun, TheArgsLineIsHonouredByHandTheCommandLineWinsAndAHeadlessScreenshotIsSkipped) {
    engine::testing::TempFolder data;
    const std::string file = data.path() + "/shop.txt";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game starts.
    std::ofstream(file) << "# args: --scene shop --seed 3\nat 0.5 expect Canvas/UstPanel visible\n"
                           "at 0.6 screenshot "
                        << data.path() << "/shot.png\n";
    // ScriptArgs is not used here: the shop opens only if the game itself reads the args line.
    apptest::ProgramResult byHand =
        apptest::RunVolkaran("--headless --offline --script " + file + " --data-dir " + data.path() + "/a");
    EXPECT_EQ(byHand.status, 0) << byHand.output;
    EXPECT_NE(byHand.output.find("all expectations met (1 screenshot skipped without a window)"),
              std::string::npos)
        << byHand.output;
    EXPECT_NE(byHand.output.find("shot.png skipped: this run has no window"), std::string::npos)
        << byHand.output;
    EXPECT_FALSE(fs::exists(data.path() + "/shot.png"));

    // The command line's own --scene replaces the script's: the start menu has no shop panel.
    apptest::ProgramResult overridden = apptest::RunVolkaran("--headless --offline --scene start --script " +
                                                             file + " --data-dir " + data.path() + "/b");
    // The failure is the proof: had the script's scene won, the panel would be visible and the
    // status 0.
    EXPECT_EQ(overridden.status, 1) << overridden.output;
    EXPECT_NE(overridden.output.find("expected 'Canvas/UstPanel' visible"), std::string::npos)
        << overridden.output;

    // A bad option on the args line is named with the script.
    std::ofstream(file) << "# args: --frames lots\nat 0.1 expect pref ses=1\n";
    apptest::ProgramResult bad =
        apptest::RunVolkaran("--headless --script " + file + " --data-dir " + data.path() + "/c");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("shop.txt: its \"# args:\" line: --frames needs a count"), std::string::npos)
        << bad.output;
}

TEST(ScriptRun, AFailedExpectationOrUnknownPathNamesItsLineAndExitsOne) {
    engine::testing::TempFolder data;
    std::string file = data.path() + "/failing.txt";
    // Both actions fall at 0.5 and both must be reported, so a failed action may not stop the ones
    // after it.
    std::ofstream(file) << "at 0.5 tap Canvas/NoSuchThing\nat 0.5 expect pref ses=7\n";
    apptest::ProgramResult r =
        apptest::RunVolkaran("--headless --script " + file + " --data-dir " + data.path() + "/d");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("failing.txt:1: no shown object at 'Canvas/NoSuchThing'"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("failing.txt:2: expected pref ses=7, it is 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script: 2 actions, 2 failed"), std::string::npos) << r.output;
}

}  // namespace
