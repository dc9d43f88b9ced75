#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The colour at a window pixel of a 32-bit picture.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A colour expected at a pixel of a picture, and what is drawn there.
struct Probe {
    const char* what;
    int x, y;
    SDL_Color expected;
};

void ExpectProbes(SDL_Surface* picture, std::initializer_list<Probe> probes, int tolerance) {
    for (const Probe& p : probes) {
        SDL_Color c = PixelAt(picture, p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, tolerance) << p.what;
        EXPECT_NEAR(c.g, p.expected.g, tolerance) << p.what;
        EXPECT_NEAR(c.b, p.expected.b, tolerance) << p.what;
    }
}

// The PNG at `path` as 32-bit RGBA, or nullptr.
SDL_Surface* LoadPicture(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return picture;
}

const std::string kBinary = VOLKARAN_BINARY_DIR "/volkaran";

// Runs the game with `args` on a 1280x720 virtual display, its data in `dir`, writing its last frame to
// `shot`; `environment` goes before the command (variables for the run).
RunResult RunWithScreenshot(const std::string& environment, const std::string& args, const fs::path& dir,
                            const fs::path& shot) {
    return RunCommand(environment + "xvfb-run -a -s '-screen 0 1280x720x24' " + kBinary + " " + args +
                      " --data-dir " + (dir / "data").string() + " --screenshot " + shot.string());
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

}  // namespace

TEST(WindowedRun, DrawsTheSceneIntoAScreenshotOnAVirtualDisplay) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the windowed run is not tested";
    engine::testing::TempFolder dir;
    fs::path shot = fs::path(dir.path()) / "ui_test.png";
    RunResult r = RunWithScreenshot("", "--scene ui_test --seconds 1", dir.path(), shot);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(shot)) << r.output;

    SDL_Surface* picture = LoadPicture(shot);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);

    // Not blank: many colours, from the sky, the sprites, the panels and anti-aliased text edges.
    std::set<Uint32> colours;
    for (int y = 0; y < picture->h; y += 3)
        for (int x = 0; x < picture->w; x += 3) {
            SDL_Color c = PixelAt(picture, x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 50u);

    // Pieces of the scene where the camera and the canvas put them (72 pixels per world unit).
    ExpectProbes(picture,
                 {
                     {"sky (camera background)", 640, 300, {0x2A, 0x3F, 0x5F, 255}},
                     {"sun sprite at world (3.6, 1.8)", 899, 230, {0xFF, 0xD3, 0x4E, 255}},
                     {"play button left of its label", 540, 647, {0x3F, 0xA3, 0x4D, 255}},
                     {"ground sprite at world y -4.2", 200, 665, {0x4E, 0x7A, 0x3A, 255}},
                 },
                 12);
    SDL_FreeSurface(picture);
}

// A bare X server has no window manager to carry out a fullscreen request. After a resize, F11 must still
// give a picture that fills the display, and a click must land on the button drawn under it.
TEST(WindowedRun, FullscreenAfterAResizeFillsTheDisplayAndClicksLandOnTheButtonsShown) {
    if (!HaveXvfb() || std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: fullscreen after a resize is not tested";
    engine::testing::TempFolder dir;
    const fs::path shot = fs::path(dir.path()) / "fullscreen.png";
    const fs::path script = fs::path(dir.path()) / "fullscreen.txt";
    const fs::path session = fs::path(dir.path()) / "session.sh";
    WriteFile(script, "at 7.0 screenshot " + shot.string() + "\nat 10.5 expect Canvas/PanelOnline visible\n");
    // The window is resized, switched to fullscreen, photographed, and then clicked where the ONLINE
    // button's centre is on a 1280x720 display, (366, 406). The click waits for the picture (30 s at most): a
    // slow build (a sanitizer's) reaches the screenshot's engine time later than the wall clock does.
    WriteFile(session, kBinary + " --offline --seconds 11 --data-dir " +
                           (fs::path(dir.path()) / "data").string() + " --script " + script.string() +
                           " & game=$!\n"
                           "w=$(xdotool search --sync --name '^Volkaran$' | head -1)\n"
                           "sleep 1; xdotool windowsize \"$w\" 900 560\n"
                           "sleep 1; xdotool key --window \"$w\" F11\n"
                           "for i in $(seq 300); do [ -s " +
                           shot.string() +
                           " ] && break; sleep 0.1; done\n"
                           "xdotool mousemove 366 406 click 1\n"
                           "wait $game\n");
    RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' bash " + session.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("all expectations met"), std::string::npos) << r.output;

    SDL_Surface* picture = LoadPicture(shot);
    ASSERT_NE(picture, nullptr) << IMG_GetError() << "\n" << r.output;
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    // Drawn into the old size's corner, the top and the right of the display hold no picture.
    ExpectProbes(picture,
                 {
                     {"sky right of the level panel", 1272, 400, {0x5F, 0xA8, 0xD8, 255}},
                     {"top bar over the sky", 1272, 20, {50, 90, 125, 255}},
                 },
                 16);
    SDL_FreeSurface(picture);
}

// --seconds counts the engine clock, as a script's times do: a frame stalled for two seconds (the process
// stopped, as a slow machine or a sanitizer build stalls it) counts as one capped frame for both, so the run
// still lasts until the script's last action.
TEST(WindowedRun, AStalledFrameDoesNotEndTheRunBeforeTheScript) {
    if (!HaveXvfb() || std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: a stalled windowed run is not tested";
    engine::testing::TempFolder dir;
    const fs::path first = fs::path(dir.path()) / "first.png";
    const fs::path last = fs::path(dir.path()) / "last.png";
    const fs::path script = fs::path(dir.path()) / "stall.txt";
    const fs::path session = fs::path(dir.path()) / "session.sh";
    WriteFile(script, "at 0.5 screenshot " + first.string() + "\nat 2.9 screenshot " + last.string() + "\n");
    // Once the first picture is written the frames are running; the game is then stopped for two seconds.
    WriteFile(session, kBinary + " --offline --seconds 3 --data-dir " +
                           (fs::path(dir.path()) / "data").string() + " --script " + script.string() +
                           " & game=$!\n"
                           "for i in $(seq 300); do [ -s " +
                           first.string() +
                           " ] && break; sleep 0.1; done\n"
                           "kill -STOP $game; sleep 2; kill -CONT $game\n"
                           "wait $game\n");
    RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' bash " + session.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("the run ended before the script did"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(last)) << r.output;
}

TEST(WindowedRun, WithoutADisplayItPointsToHeadlessAndExitsWithThree) {
    engine::testing::TempFolder dir;
    RunResult r =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + kBinary +
                   " --scene ui_test --frames 1 --data-dir " + (fs::path(dir.path()) / "data").string());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

// Seconds into a battle the text and shape textures have been made, dropped and made again; what is
// drawn from them must still be drawn through them: the round sun stays round.
TEST(WindowedRun, ABattleStillDrawsThroughItsTexturesAfterSecondsOfPlay) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the windowed run is not tested";
    engine::testing::TempFolder dir;
    fs::path shot = fs::path(dir.path()) / "battle.png";
    RunResult r = RunWithScreenshot("SDL_AUDIODRIVER=dummy ", "--level 5 --seed 7 --offline --seconds 5",
                                    dir.path(), shot);
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* picture = LoadPicture(shot);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The sun is a disc of about 57 pixels around (870, 151): the corner of its box is sky.
    SDL_Color sky = PixelAt(picture, 640, 200);
    ExpectProbes(picture,
                 {
                     {"corner of the sun's box", 818, 99, sky},
                     {"corner of the sun's box", 922, 203, sky},
                 },
                 12);
    SDL_Color sun = PixelAt(picture, 870, 151);
    EXPECT_GT(std::abs(sun.r - sky.r) + std::abs(sun.b - sky.b), 100) << "the sun is drawn";
    SDL_FreeSurface(picture);
}
