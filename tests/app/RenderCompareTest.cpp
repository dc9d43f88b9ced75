#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kBinary = VOLKARAN_BINARY_DIR "/volkaran";
// Drawn with every shape tessellated; scripts/update-render-reference makes it again after the
// battle scene's content changes.
const std::string kReference = VOLKARAN_TEST_DIR "/data/render/battle_level5.png";

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The reference is drawn through OpenGL. A sanitizer build's suite may point SDL at no GL library, since a
// Mesa driver unloaded before the leak check leaves leaks that no suppression can attribute; that leaves
// SDL's software renderer, which draws other pixels. These runs get GL back and leave the leak check to the
// other windowed tests.
std::string GlEnvironment() {
    const char* gl = std::getenv("SDL_OPENGL_LIBRARY");
    if (!gl || fs::exists(gl)) return "";
    return "env -u SDL_OPENGL_LIBRARY ASAN_OPTIONS=detect_leaks=0 ";
}

// The first frame of level 5 on a fresh save, drawn in a 1280x720 window on a virtual display; offline,
// so that no service that happens to answer on the loopback address changes the picture.
std::string Screenshot(const fs::path& dir, const std::string& name, const std::string& environment) {
    fs::path shot = dir / (name + ".png");
    std::string command = GlEnvironment() + environment +
                          " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + kBinary +
                          " --level 5 --seed 7 --offline --frames 1 --data-dir " + (dir / name).string() +
                          " --screenshot " + shot.string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? shot.string() : std::string();
}

struct Difference {
    double meanAbs = 0;  // mean absolute channel difference, 0..255
    int strong = 0;      // pixels where a channel differs by more than 64
    bool sameSize = false;
};

Difference Compare(const std::string& a, const std::string& b) {
    Difference d;
    SDL_Surface* la = IMG_Load(a.c_str());
    SDL_Surface* lb = IMG_Load(b.c_str());
    if (!la || !lb) return d;
    SDL_Surface* pa = SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* pb = SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(la);
    SDL_FreeSurface(lb);
    d.sameSize = pa && pb && pa->w == pb->w && pa->h == pb->h;
    if (d.sameSize) {
        double total = 0;
        for (int y = 0; y < pa->h; ++y)
            for (int x = 0; x < pa->w; ++x) {
                const Uint8* ca = static_cast<const Uint8*>(pa->pixels) + y * pa->pitch + x * 4;
                const Uint8* cb = static_cast<const Uint8*>(pb->pixels) + y * pb->pitch + x * 4;
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    int diff = std::abs(ca[c] - cb[c]);
                    total += diff;
                    worst = std::max(worst, diff);
                }
                if (worst > 64) ++d.strong;
            }
        d.meanAbs = total / (3.0 * pa->w * pa->h);
    }
    SDL_FreeSurface(pa);
    SDL_FreeSurface(pb);
    return d;
}

TEST(RenderCompare, TheShapeAtlasDrawsTheBattleAsTessellatedShapesDo) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): rendering is not compared";
    engine::testing::TempFolder temp;
    fs::path dir = temp.path();
    std::string tessellated = Screenshot(dir, "tessellated", "VOLKARAN_SHAPES=tessellated");
    std::string atlas = Screenshot(dir, "atlas", "");
    ASSERT_FALSE(tessellated.empty());
    ASSERT_FALSE(atlas.empty());

    Difference reference = Compare(tessellated, kReference);
    ASSERT_TRUE(reference.sameSize);
    EXPECT_LT(reference.strong, 50)
        << "the battle scene looks different from " << kReference
        << "; if its content changed on purpose, run scripts/update-render-reference";

    Difference d = Compare(atlas, tessellated);
    ASSERT_TRUE(d.sameSize);
    std::printf("atlas against tessellated: mean difference %.3f, %d strongly different pixels\n", d.meanAbs,
                d.strong);
    EXPECT_LT(d.meanAbs, 0.5);
    // Edges may differ a little, and small rounded corners more: tessellated, they are cut with two
    // segments a corner, while the atlas draws them round.
    EXPECT_LT(d.strong, 1000) << "only anti-aliased edges and corners may differ";
}

}  // namespace
