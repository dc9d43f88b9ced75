#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"

using namespace engine;

namespace {
// Restores the font search after a test that points it elsewhere.
struct FontPathGuard {
    // An empty path returns the cache to its own search. As a destructor it also runs when an
    // assertion leaves the test early.
    ~FontPathGuard() { FontCache::Instance().SetFontPath(""); }
};
}  // namespace

TEST(FontCache, MeasuresWithTheUiFontWithoutADisplay) {
    FontCache& fonts = FontCache::Instance();
    ASSERT_TRUE(fonts.Available()) << "fonts-dejavu-core is needed for text";
    EXPECT_NE(fonts.FontPath().find("DejaVuSans"), std::string::npos);
    Vector2 one = fonts.Measure("Level 1", 32);
    Vector2 longer = fonts.Measure("Level 1 of 30", 32);
    Vector2 big = fonts.Measure("Level 1", 64);
    EXPECT_GT(one.x, 50);
    EXPECT_LT(one.x, 200);
    EXPECT_GT(longer.x, one.x);
    // Doubling the size should double the text, but glyph metrics are rounded at each size, so 15
    // percent of leeway is allowed.
    EXPECT_NEAR(big.x, one.x * 2, one.x * 0.15f);
    EXPECT_NEAR(big.y, one.y * 2, one.y * 0.15f);
    // World-unit sizes measure in proportion (a score popup of 0.5 units).
    Vector2 small = fonts.Measure("Level 1", 0.5f);
    // Compares width per unit of size: the width at 0.5 divided by 0.5 must be within 10 percent
    // of the width at 32 divided by 32.
    EXPECT_NEAR(small.x / 0.5f, one.x / 32, one.x / 32 * 0.1f);
}

TEST(FontCache, LinesBreakAtNewlinesAndWordsAtTheWidth) {
    FontCache& fonts = FontCache::Instance();
    ASSERT_TRUE(fonts.Available());
    // A width of 0 means no wrapping. The fourth case allows just two units more than "alpha beta"
    // needs, so "gamma" moves down and the space at the break is dropped. Empty text still gives
    // one empty line.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"alpha beta gamma", 0, {"alpha beta gamma"}},
        {"alpha beta gamma", 1000, {"alpha beta gamma"}},
        {"alpha beta gamma", fonts.Measure("alpha beta", 32).x + 2, {"alpha beta", "gamma"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(fonts.BreakLines(c.text, 32, false, c.width), c.lines) << c.text;
    Vector2 two = DrawList::MeasureText("one\ntwo", TextStyle{});
    Vector2 one = DrawList::MeasureText("one", TextStyle{});
    EXPECT_NEAR(two.y, one.y * 2, 1);
}

TEST(FontCache, HasTheGlyphsThePricesAndInfinitySignNeed) {
    FontCache& fonts = FontCache::Instance();
    ASSERT_TRUE(fonts.Available());
    // SDL_ttf counts its initialisations, so it is started here only if nothing else has done so.
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    TTF_Font* font = TTF_OpenFont(fonts.FontPath().c_str(), 24);
    ASSERT_NE(font, nullptr);
    // ∞ € £ ¥ ₹ ₽ ₺ ₩ ₫ ₱ ฿ $
    for (Uint32 cp : {0x221Eu, 0x20ACu, 0x00A3u, 0x00A5u, 0x20B9u, 0x20BDu, 0x20BAu, 0x20A9u, 0x20ABu,
                      0x20B1u, 0x0E3Fu, 0x24u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << cp;
    TTF_CloseFont(font);
}

TEST(FontCache, MissingFontIsReportedOnceAndTextStillMeasures) {
    FontPathGuard guard;
    LogCapture log;
    FontCache::Instance().SetFontPath("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(FontCache::Instance().Available());
    Vector2 size = FontCache::Instance().Measure("abc", 40);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    // A second measurement with the font still missing must not add another report, which the
    // count of 1 below confirms.
    FontCache::Instance().Measure("more", 40);
    EXPECT_EQ(log.Count("/nonexistent/NoSuchFont.ttf"), 1);
    EXPECT_TRUE(log.Contains("fonts-dejavu-core"));
}

// Chinese letters, which DejaVu lacks, are drawn with the wide font: two different letters give two
// different pictures, where missing-glyph boxes would give the same one twice.
TEST(FontCache, LettersDejaVuLacksAreDrawnWithTheWideFont) {
    if (!std::ifstream("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    FontCache& fonts = FontCache::Instance();
    ASSERT_TRUE(fonts.Available());
    auto pixels = [&](const char* text) {
        // The surface belongs to this function, which frees it after copying. A null surface gives
        // an empty list.
        SDL_Surface* s = fonts.Render(text, 40, false, 0, 0, 0);
        std::vector<uint8_t> alpha;
        if (!s) return alpha;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                alpha.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return alpha;
    };
    std::vector<uint8_t> huo = pixels("货"), bi = pixels("币");
    // Without this, a failed render of the first letter would count as a different picture.
    ASSERT_FALSE(huo.empty());
    EXPECT_NE(huo, bi);
    EXPECT_GT(fonts.Measure("货币=CN", 32).x, fonts.Measure("=CN", 32).x);
}

// One font per style serves every size and outline width: whatever was asked before, a text comes out
// as a font opened at its own size and outline draws and measures it.
TEST(FontCache, ATextDrawsTheSameWhicheverSizesCameBefore) {
    FontCache& fonts = FontCache::Instance();
    ASSERT_TRUE(fonts.Available());
    auto alpha = [](SDL_Surface* s) {
        std::vector<int> out;
        if (!s) return out;
        out.push_back(s->w);
        out.push_back(s->h);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return out;
    };
    struct Case {
        int pixelSize;
        bool bold;
        int outlinePx;
    } cases[] = {{35, true, 0},  {40, true, 3}, {21, false, 0}, {35, true, 1},
                 {64, false, 2}, {12, true, 0}, {30, false, 1}};
    const char* text = "Wave 52 \u221E";
    for (const Case& c : cases) {
        // Every font closed: the text's fonts are opened at its size and outline.
        fonts.Clear();
        const std::vector<int> opened = alpha(fonts.Render(text, c.pixelSize, c.bold, c.outlinePx, 0, 0));
        const Vector2 measured = fonts.Measure(text, static_cast<float>(c.pixelSize), c.bold);
        ASSERT_GT(opened.size(), 2u);
        // Fonts opened at other sizes and outline widths of the same style, then the text again.
        fonts.Clear();
        for (int other : {c.pixelSize + 7, c.pixelSize / 2 + 1}) {
            SDL_FreeSurface(fonts.Render(text, other, c.bold, c.outlinePx > 0 ? c.outlinePx + 1 : 0, 0, 0));
            fonts.Measure(text, static_cast<float>(other), c.bold);
        }
        EXPECT_EQ(alpha(fonts.Render(text, c.pixelSize, c.bold, c.outlinePx, 0, 0)), opened) << c.pixelSize;
        EXPECT_EQ(fonts.Measure(text, static_cast<float>(c.pixelSize), c.bold), measured) << c.pixelSize;
        if (c.bold || c.outlinePx == 0) continue;
        // An outlined line is the outline stroke a font opened with that width draws, at the picture's
        // top left.
        TTF_Font* stroke = TTF_OpenFont(fonts.FontPath().c_str(), c.pixelSize);
        ASSERT_NE(stroke, nullptr);
        TTF_SetFontHinting(stroke, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(stroke, c.outlinePx);
        const std::vector<int> line =
            alpha(TTF_RenderUTF8_Blended(stroke, text, SDL_Color{255, 255, 255, 255}));
        TTF_CloseFont(stroke);
        ASSERT_GT(line.size(), 2u);
        int differing = 0;
        for (int y = 0; y < std::min(line[1], opened[1]); ++y)
            for (int x = 0; x < std::min(line[0], opened[0]); ++x)
                differing += line[2 + static_cast<size_t>(y * line[0] + x)] !=
                             opened[2 + static_cast<size_t>(y * opened[0] + x)];
        EXPECT_EQ(differing, 0) << c.pixelSize;
    }
}
