#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/ShapeRaster.h"
#include "engine/render/TextTextureCache.h"

using namespace engine;

namespace {

// The SDL back-end drawing into a memory surface through SDL's software renderer: no display needed.
class Pixels : public ::testing::Test {
  protected:
    void Open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        backend = std::make_unique<SdlBackend>(renderer);
        view.background = Color(0, 0, 1, 1);
        view.orthographicSize = 5;
    }
    void TearDown() override {
        backend.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Frame() {
        list.Sort();
        backend->BeginFrame(view);
        backend->Draw(list);
        backend->EndFrame();
    }
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Near(SDL_Color c, Color expected) {
        auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
        return close(c.r, expected.R8()) && close(c.g, expected.G8()) && close(c.b, expected.B8());
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlBackend> backend;
    FrameView view;
    DrawList list;
};

TEST_F(Pixels, WorldGoesThroughTheCameraAndUiThroughDesignUnitsAboveIt) {
    Open(640, 360);  // 36 pixels per world unit, a third of a pixel per design unit
    list.SetSpace(DrawSpace::UI);
    list.FillRect({0, 0, 192, 108}, Color(0, 1, 0, 1));       // top-left tenth
    list.FillRect({1800, 1000, 120, 80}, Color(1, 1, 0, 1));  // bottom-right corner
    list.SetSpace(DrawSpace::World);
    list.FillRect({-1, -1, 2, 2}, Color(1, 0, 0, 1));  // centre, 72 pixels wide
    list.FillRect({2, 1, 1, 1}, Color(1, 1, 1, 1));    // right of and above the centre
    list.SetSpace(DrawSpace::UI);
    list.FillRect({950, 530, 20, 20}, Color(0, 1, 1, 1));  // a UI dot over the red square
    Frame();
    struct Probe {
        int x, y;
        Color expected;
    } probes[] = {
        {30, 15, {0, 1, 0, 1}},        {630, 350, {1, 1, 0, 1}},
        {300, 200, {1, 0, 0, 1}},      {320 + 90, 180 - 54, {1, 1, 1, 1}},
        {320, 180, {0, 1, 1, 1}},      {500, 300, {0, 0, 1, 1}},
        {320 + 40, 180, {0, 0, 1, 1}},
    };
    for (const Probe& p : probes) {
        SDL_Color c = At(p.x, p.y);
        EXPECT_TRUE(Near(c, p.expected))
            << p.x << "," << p.y << " is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST_F(Pixels, BarsOutsideTheSixteenByNinePictureStayBlackAndClipsCut) {
    Open(640, 480);  // picture 640x360 at y 60
    list.SetSpace(DrawSpace::UI);
    list.PushClip({0, 0, 960, 1080});  // the left half only
    list.FillRect({0, 0, 1920, 1080}, Color(1, 1, 1, 1));
    list.PopClip();
    Frame();
    EXPECT_TRUE(Near(At(10, 10), Color(0, 0, 0, 1)));    // top bar
    EXPECT_TRUE(Near(At(10, 470), Color(0, 0, 0, 1)));   // bottom bar
    EXPECT_TRUE(Near(At(10, 100), Color(1, 1, 1, 1)));   // left half of the picture
    EXPECT_TRUE(Near(At(600, 100), Color(0, 0, 1, 1)));  // right half: background only
}

TEST_F(Pixels, MissingPictureShowsAMagentaBoxAndIsReportedOnce) {
    Open(640, 360);
    LogCapture log;
    list.SetSpace(DrawSpace::UI);
    list.SetOwner("Canvas/Shop/Icon");
    list.Image("no/such/picture.png", {0, 0, 300, 300});
    Frame();
    Frame();
    EXPECT_TRUE(Near(At(50, 50), Color::magenta()));
    EXPECT_EQ(log.Count("no/such/picture.png"), 1);
    EXPECT_TRUE(log.Contains("Canvas/Shop/Icon"));
}

TEST_F(Pixels, PngPicturesAreStretchedTintedAndFlipped) {
    Open(640, 360);
    // A 2x1 picture: red on the left, white on the right.
    engine::testing::TempFolder dir;
    std::string file = dir.File("halves.png");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    Uint8* px = static_cast<Uint8*>(png->pixels);
    const Uint8 halves[8] = {255, 0, 0, 255, 255, 255, 255, 255};
    std::copy(halves, halves + 8, px);
    ASSERT_EQ(IMG_SavePNG(png, file.c_str()), 0);
    SDL_FreeSurface(png);

    list.SetSpace(DrawSpace::UI);
    list.Image(file, {0, 0, 960, 540});                               // top-left quarter of the picture
    list.Image(file, {960, 540, 960, 540}, Color(0, 1, 0, 1), true);  // bottom-right, green tint, flipped
    Frame();
    EXPECT_TRUE(Near(At(40, 90), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(At(280, 90), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(At(360, 270), Color(0, 1, 0, 1)));  // flipped: the white half, tinted green
    EXPECT_TRUE(Near(At(600, 270), Color(0, 0, 0, 1)));  // the red half times green is black
}

TEST_F(Pixels, TextLandsInItsBoxAndUnchangedTextIsNotRenderedAgain) {
    Open(640, 360);
    auto countInBox = [this](Color colour, int& inside, int& outside) {
        inside = outside = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                bool match = Near(At(x, y), colour);
                bool inBox = x >= 200 && x < 440 && y >= 100 && y < 200;
                (inBox ? inside : outside) += match;
            }
    };
    TextStyle style;
    style.fontSize = 90;
    style.align = TextAlign::MiddleCenter;
    style.color = Color(1, 1, 0, 1);
    list.SetSpace(DrawSpace::UI);
    list.Text("HHHH", {600, 300, 720, 300}, style);  // pixels 200..440 x 100..200
    Frame();
    int inside = 0, outside = 0;
    countInBox(Color(1, 1, 0, 1), inside, outside);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    long rendered = backend->textCache().renders();
    list.Clear();
    style.color = Color(0, 1, 0, 1);  // a new colour is a tint, not a new texture
    list.SetSpace(DrawSpace::UI);
    list.Text("HHHH", {600, 300, 720, 300}, style);
    Frame();
    EXPECT_EQ(backend->textCache().renders(), rendered);
    int green = 0, strayGreen = 0;
    countInBox(Color(0, 1, 0, 1), green, strayGreen);
    EXPECT_EQ(green, inside);
    EXPECT_EQ(strayGreen, 0);
}

TEST_F(Pixels, ShapesAreRasterisedOnceAndDrawnAsBatchedQuads) {
    Open(640, 360);
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    auto draw = [&](float angle) {
        list.Clear();
        list.SetSpace(DrawSpace::World);
        for (int i = 0; i < 20; ++i) {
            list.PushTransform(Affine2D::TRS({-4.0f + 0.5f * static_cast<float>(i), 0}, angle, {1, 1}));
            list.Shape(DrawOp::RoundRect, {-0.5f, -0.5f, 1, 1}, 0.2f, {}, Color(1, 0, 0, 1),
                       Color(1, 1, 1, 1), 0.05f);
            list.PopTransform();
        }
        Frame();
    };
    draw(0);
    const long rasterised = backend->shapeAtlas()->rasterised();
    EXPECT_EQ(rasterised, 2) << "one mask for the fill, one for the outline";
    EXPECT_EQ(backend->trianglesLastFrame(), 20u * 2 * 2);
    EXPECT_EQ(backend->drawCallsLastFrame(), 1);
    draw(30);  // turned, moved: the same masks
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), rasterised);
    EXPECT_TRUE(Near(At(320 - 144, 180), Color(1, 0, 0, 1))) << "the first box is drawn in its fill colour";
}

TEST_F(Pixels, ShapesThatDifferOnlyInTheirPointsGetMasksOfTheirOwn) {
    Open(640, 360);
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    list.SetSpace(DrawSpace::World);
    // Two triangles with the same bounds and point count, pointing opposite ways; then a small dot,
    // whose mask reuses the larger ones' buffer.
    list.Shape(DrawOp::Polygon, {}, 0, {{-4, -1}, {-2, -1}, {-4, 1}}, Color(1, 0, 0, 1), Color::clear(), 0);
    list.Shape(DrawOp::Polygon, {}, 0, {{1, -1}, {3, -1}, {3, 1}}, Color(0, 1, 0, 1), Color::clear(), 0);
    list.Shape(DrawOp::Ellipse, {-0.2f, 1.8f, 0.4f, 0.4f}, 0, {}, Color(1, 1, 1, 1), Color::clear(), 0);
    Frame();
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), 3);
    // 36 pixels a unit, the centre at (320, 180), y up.
    EXPECT_TRUE(Near(At(320 - 4 * 36 + 10, 180 + 36 - 10), Color(1, 0, 0, 1)))
        << "red: its lower-left corner";
    EXPECT_TRUE(Near(At(320 - 2 * 36 - 10, 180 - 36 + 10), Color(0, 0, 1, 1))) << "not its upper right";
    EXPECT_TRUE(Near(At(320 + 3 * 36 - 10, 180 - 36 + 10), Color(0, 1, 0, 1)))
        << "green: its upper-right corner";
    EXPECT_TRUE(Near(At(320 + 1 * 36 + 10, 180 - 36 + 10), Color(0, 0, 1, 1))) << "not its upper left";
    EXPECT_TRUE(Near(At(320, 180 - 72), Color(1, 1, 1, 1))) << "the dot in the middle";
    EXPECT_TRUE(Near(At(320 + 12, 180 - 72), Color(0, 0, 1, 1))) << "and nothing around it";
}

TEST_F(Pixels, TheFirstPageGrowsAfterAFrameWhoseMasksOverflowIt) {
    Open(1280, 720);  // 72 pixels a unit
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    EXPECT_EQ(backend->shapeAtlas()->pageSize(0), ShapeAtlas::kFirstSize);
    // Twenty-five ellipses 245 pixels wide and 130 to 250 high, five pixels apart: more than a small
    // page holds.
    auto draw = [&] {
        list.Clear();
        list.SetSpace(DrawSpace::World);
        for (int i = 0; i < 25; ++i) {
            float h = 1.8f + 0.07f * static_cast<float>(i);
            list.Shape(DrawOp::Ellipse, {-8.0f + 0.3f * static_cast<float>(i), -h / 2, 3.4f, h}, 0, {},
                       Color(1, 0, 0, 1), Color::clear(), 0);
        }
        list.Shape(DrawOp::Ellipse, {5, 2, 1, 1}, 0, {}, Color(0, 1, 0, 1), Color::clear(), 0);
        Frame();
    };
    draw();
    EXPECT_TRUE(Near(At(640 + 5 * 72 + 36, 360 - 2 * 72 - 36), Color(0, 1, 0, 1)))
        << "what does not fit is drawn all the same";
    EXPECT_GT(backend->shapeAtlas()->pageSize(0), ShapeAtlas::kFirstSize);
    EXPECT_EQ(backend->shapeAtlas()->pages(), 1u);
    const long before = backend->shapeAtlas()->rasterised();
    draw();
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), before + 26) << "every mask again, on the grown page";
    EXPECT_TRUE(Near(At(640 + 5 * 72 + 36, 360 - 2 * 72 - 36), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(At(640 - 8 * 72 + 72, 360), Color(1, 0, 0, 1)));
    draw();
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), before + 26) << "and then none";
}

TEST_F(Pixels, GrowingShapesShareMasksAndKeepTheirExactSize) {
    Open(640, 360);  // 36 pixels a unit
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    // A disc growing from 100 to 110 pixels over twenty frames.
    for (int frame = 0; frame <= 20; ++frame) {
        const float d = (100.0f + 0.5f * static_cast<float>(frame)) / 36.0f;
        list.Clear();
        list.SetSpace(DrawSpace::World);
        list.Shape(DrawOp::Ellipse, {-d / 2, -d / 2, d, d}, 0, {}, Color(1, 1, 1, 1), Color::clear(), 0);
        Frame();
    }
    EXPECT_LE(backend->shapeAtlas()->rasterised(), 6) << "two-pixel steps between 64 and 128 pixels";
    // The last disc is 110 pixels across: white 54 pixels from its centre, background 56 pixels out.
    EXPECT_TRUE(Near(At(320 + 53, 180), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(At(320, 180 - 53), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(At(320 + 56, 180), Color(0, 0, 1, 1)));
    EXPECT_TRUE(Near(At(320, 180 + 56), Color(0, 0, 1, 1)));
}

TEST_F(Pixels, AtlasAndTessellatedShapesLookTheSame) {
    auto render = [&](bool atlas) {
        Open(320, 180);
        backend = std::make_unique<SdlBackend>(renderer, atlas);
        list.Clear();
        list.SetSpace(DrawSpace::World);
        list.PushTransform(Affine2D::TRS({-1, 0}, 25, {1, 1}));
        list.Shape(DrawOp::RoundRect, {-1, -0.6f, 2, 1.2f}, 0.3f, {}, Color(1, 0.5f, 0, 1), Color(0, 0, 0, 1),
                   0.08f);
        list.PopTransform();
        list.Shape(DrawOp::Ellipse, {1, -1, 1.5f, 1}, 0, {}, Color(0, 1, 0, 0.8f), Color::clear(), 0);
        list.Shape(DrawOp::Polygon, {}, 0, {{2.5f, -2}, {4, -2}, {3.2f, 0}}, Color(1, 1, 1, 1),
                   Color(1, 0, 0, 1), 0.05f);
        list.Polyline({{-4, 2}, {0, 2.5f}, {4, 1.5f}}, Color(1, 1, 0, 1), 0.1f);
        Frame();
        std::vector<SDL_Color> pixels;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) pixels.push_back(At(x, y));
        TearDown();
        backend.reset();
        renderer = nullptr;
        surface = nullptr;
        return pixels;
    };
    std::vector<SDL_Color> tessellated = render(false), atlas = render(true);
    // Which pixels something was drawn on (the background is pure blue), by each way of drawing. The
    // software renderer places textured edges up to half a pixel from untextured ones, so coverage is
    // compared with a pixel of slack; colours are compared on the window's renderer by RenderCompare.
    auto drawn = [](SDL_Color c) { return !(c.r < 40 && c.g < 40 && c.b > 215); };
    auto drawnNear = [&](const std::vector<SDL_Color>& picture, int x, int y, bool wanted) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (drawn(picture[static_cast<size_t>((y + dy) * 320 + x + dx)]) == wanted) return true;
        return false;
    };
    int unmatched = 0;
    for (int y = 1; y < 179; ++y)
        for (int x = 1; x < 319; ++x) {
            bool here = drawn(atlas[static_cast<size_t>(y * 320 + x)]);
            if (!drawnNear(tessellated, x, y, here)) ++unmatched;
        }
    EXPECT_LT(unmatched, 10) << "the same shapes in the same places";
}

// After the atlas clears its least recently used page for new masks, the gaps between the new masks still
// hold the old masks' texels. A mask must go up with a clear border: a quad's filtered edge reads half a
// texel into the gap, and old coverage there shows as a faint line beside the shape.
// One frame of more masks than the largest page holds: the first page grows to its largest at once.
void GrowFirstPageToItsLargest(ShapeAtlas& atlas) {
    for (int n = 0; n < 120; ++n) {
        ShapeRaster::Shape shape;
        shape.op = DrawOp::Rect;
        shape.offset = {0.5f + 0.001f * static_cast<float>(n), 0};
        shape.size = {200, 200};
        atlas.Get(shape);
    }
    atlas.EndFrame();
    ASSERT_EQ(atlas.pageSize(0), ShapeAtlas::kSize);
}

TEST_F(Pixels, AMaskOnAReusedPageHasNoOldTexelsRoundIt) {
    Open(256, 256);
    ShapeAtlas atlas(renderer);
    ASSERT_TRUE(atlas.available());
    auto square = [](float side, int n) {
        ShapeRaster::Shape shape;
        shape.op = DrawOp::Rect;
        shape.offset = {0.001f * static_cast<float>(n), 0};
        shape.size = {side, side};
        return shape;
    };
    // Solid squares, one a frame, until the first page is full and, as the frame drew little of it,
    // cleared for the next.
    size_t most = 0;
    bool reused = false;
    for (int n = 0; n < 1000 && !reused; ++n) {
        atlas.Get(square(200, n));  // nullptr on the frame the first page overflows
        atlas.EndFrame();
        reused = atlas.size() < most;
        most = std::max(most, atlas.size());
    }
    ASSERT_TRUE(reused) << "no page was reused";
    EXPECT_EQ(atlas.pageSize(0), ShapeAtlas::kFirstSize) << "cleared, not grown: the frames drew one square";
    EXPECT_EQ(atlas.pages(), 1u);
    // A smaller mask lands where an old square's inside was; copy it with the texel right of it and
    // below it, unblended, and look at the alpha there.
    const ShapeAtlas::Entry* entry = atlas.Get(square(100, 5000));
    ASSERT_NE(entry, nullptr);
    SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_NONE);
    SDL_Rect from{entry->x, entry->y, entry->width + 1, entry->height + 1};
    SDL_Rect to{0, 0, from.w, from.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    ASSERT_EQ(SDL_RenderCopy(renderer, entry->texture, &from, &to), 0) << SDL_GetError();
    SDL_RenderPresent(renderer);
    EXPECT_EQ(At(entry->width / 2, entry->height / 2).a, 255) << "the square itself";
    int stale = 0;
    for (int y = 0; y <= entry->height; ++y) stale += At(entry->width, y).a != 0;
    for (int x = 0; x <= entry->width; ++x) stale += At(x, entry->height).a != 0;
    EXPECT_EQ(stale, 0) << "texels of an older mask beside the new one";
}

}  // namespace

namespace {

// Texts lie on the atlas pages with the shapes: a menu of buttons and their labels is one draw call,
// and what is drawn later still lands on top.
TEST_F(Pixels, TextsAndShapesBatchInOneCallAndKeepTheirOrder) {
    Open(640, 360);
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    TextStyle style;
    style.fontSize = 60;
    style.align = TextAlign::MiddleCenter;
    style.color = Color(1, 1, 0, 1);
    list.SetSpace(DrawSpace::UI);
    for (int i = 0; i < 6; ++i) {
        const float y = 60.0f + 160.0f * static_cast<float>(i);
        list.Shape(DrawOp::RoundRect, {100, y, 600, 120}, 20, {}, Color(0, 0.6f, 0, 1), Color(1, 1, 1, 1), 4);
        list.Text("Button " + std::to_string(i), {100, y, 600, 120}, style);
    }
    // A red box over the middle of the last label hides it there.
    list.FillRect({300, 880, 200, 60}, Color(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(backend->drawCallsLastFrame(), 1);
    EXPECT_EQ(backend->textCache().ownTextures(), 0u);
    auto yellowIn = [this](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), Color(1, 1, 0, 1));
        return n;
    };
    EXPECT_GT(yellowIn(40, 25, 230, 55), 50) << "the first label over its button";
    EXPECT_EQ(yellowIn(102, 295, 165, 312), 0) << "the red box over the last label";
    EXPECT_TRUE(Near(At(133, 303), Color(1, 0, 0, 1)));
}

// A text whose atlas page was cleared for other entries is rendered again onto a page, and one too large
// for the atlas gets a texture of its own; both still draw.
TEST_F(Pixels, TextsSurviveTheirPageBeingClearedAndLargeTextsGetTexturesOfTheirOwn) {
    Open(256, 256);
    ShapeAtlas atlas(renderer);
    ASSERT_TRUE(atlas.available());
    TextTextureCache cache(renderer, &atlas);
    const TextTextureCache::Key key{"Level 5", 40, false, 0, 0, 0};
    const TextTextureCache::Entry* entry = cache.Get(key);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->inAtlas);
    EXPECT_EQ(entry->texture, atlas.texture());
    const ShapeAtlas::Entry first = entry->slot;
    // Squares, one a frame, until the text's page has been cleared for them.
    ShapeRaster::Shape square;
    square.op = DrawOp::Rect;
    square.size = {200, 200};
    for (int n = 0; n < 1000 && atlas.Keep(first); ++n) {
        cache.EndFrame();
        atlas.EndFrame();
        square.offset = {0.001f * static_cast<float>(n), 0};
        atlas.Get(square);
    }
    ASSERT_FALSE(atlas.Keep(first)) << "the text's page was never cleared";
    const long renders = cache.renders();
    entry = cache.Get(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(cache.renders(), renders + 1);
    EXPECT_TRUE(entry->inAtlas);
    EXPECT_TRUE(atlas.Keep(entry->slot));
    EXPECT_EQ(cache.Get(key), entry);
    EXPECT_EQ(cache.renders(), renders + 1) << "and then it is found";

    std::string longLine(80, 'W');
    const TextTextureCache::Entry* large = cache.Get({longLine, 60, false, 0, 0, 0});
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->width, ShapeAtlas::kMaxImageWidth);
    EXPECT_FALSE(large->inAtlas);
    EXPECT_EQ(cache.ownTextures(), 1u);
    EXPECT_FLOAT_EQ(large->u1, 1.0f);
}

}  // namespace

namespace {

// A scrolled list draws only what lies inside its view: items wholly outside it cost nothing, items
// across its edge are cut, and what follows the list is drawn without its clip.
TEST_F(Pixels, CommandsOutsideTheirClipAreLeftOutAndTheClipStillCuts) {
    Open(640, 360);  // a third of a pixel per design unit
    list.SetSpace(DrawSpace::UI);
    list.PushClip({0, 300, 1920, 300});  // pixels 100..200 high
    // Rows 150 units apart from y = 60: row 2 lies inside, rows 1 and 3 across its edges.
    for (int i = 0; i < 10; ++i)
        list.FillRect({300, 60 + 150.0f * static_cast<float>(i), 600, 120}, Color(1, 0, 0, 1));
    TextStyle style;
    style.fontSize = 60;
    list.Text("Level 9", {300, 900, 600, 120}, style);  // a label below the view
    list.PopClip();
    list.FillRect({1200, 0, 300, 1080}, Color(0, 1, 0, 1));  // after the list, unclipped
    Frame();
    EXPECT_EQ(backend->culledLastFrame(), 8) << "rows 0 and 4 to 9, and the label";
    EXPECT_TRUE(Near(At(200, 140), Color(1, 0, 0, 1))) << "row 2, inside";
    EXPECT_TRUE(Near(At(200, 98), Color(0, 0, 1, 1))) << "row 1 above the view is cut";
    EXPECT_TRUE(Near(At(200, 102), Color(1, 0, 0, 1))) << "row 1 inside the view";
    EXPECT_TRUE(Near(At(200, 198), Color(1, 0, 0, 1))) << "row 3 inside the view";
    EXPECT_TRUE(Near(At(200, 205), Color(0, 0, 1, 1))) << "row 3 below the view is cut";
    EXPECT_TRUE(Near(At(450, 20), Color(0, 1, 0, 1))) << "the green bar is not clipped";
    EXPECT_TRUE(Near(At(450, 340), Color(0, 1, 0, 1)));
}

}  // namespace

namespace {

// A frame that draws something from every page leaves no page the atlas may clear for what is new
// (a counter showing a new number each frame). Once that frame is shown a page is cleared, so new
// entries find room again instead of never reaching the atlas.
TEST_F(Pixels, WhenEveryPageServesTheFrameOneIsClearedAfterIt) {
    Open(256, 256);
    ShapeAtlas atlas(renderer);
    ASSERT_TRUE(atlas.available());
    GrowFirstPageToItsLargest(atlas);
    auto square = [](int n) {
        ShapeRaster::Shape shape;
        shape.op = DrawOp::Rect;
        shape.offset = {0.001f * static_cast<float>(n), 0};
        shape.size = {200, 200};
        return shape;
    };
    // Each frame draws the first square, the first one that went on the second page, and a new one.
    int onSecondPage = -1, refused = 0, frames = 0;
    for (int n = 1; n < 600; ++n, ++frames) {
        atlas.Get(square(0));
        if (onSecondPage >= 0) atlas.Get(square(onSecondPage));
        const ShapeAtlas::Entry* entry = atlas.Get(square(n));
        if (!entry) ++refused;
        if (entry && entry->page == 1 && onSecondPage < 0) onSecondPage = n;
        atlas.EndFrame();
    }
    ASSERT_GE(onSecondPage, 0) << "the second page was never used";
    EXPECT_LT(refused, frames / 4) << "new masks kept finding no room";
    EXPECT_NE(atlas.Get(square(0)), nullptr);
}

}  // namespace

namespace {

// Large opaque boxes are drawn untextured and unblended; they must look as any box does, and the
// translucent and textured things drawn after them still blend over them.
TEST_F(Pixels, LargeOpaqueBoxesCoverAndWhatFollowsStillBlends) {
    Open(640, 360);
    list.SetSpace(DrawSpace::UI);
    list.FillRect({0, 0, 1920, 1080}, Color(1, 0, 0, 1));        // the whole picture, opaque
    list.FillRect({0, 0, 960, 1080}, Color(0, 0, 1, 0.5f));      // its left half, translucent
    list.FillEllipse({1200, 300, 300, 300}, Color(0, 1, 0, 1));  // a disc from the atlas
    list.FillRect({960, 800, 960, 280}, Color(1, 1, 1, 1));      // another opaque box, after the disc
    Frame();
    EXPECT_TRUE(Near(At(500, 100), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(At(100, 100), Color(0.5f, 0, 0.5f, 1))) << "blended over the red";
    EXPECT_TRUE(Near(At(450, 150), Color(0, 1, 0, 1))) << "the disc over the red";
    EXPECT_TRUE(Near(At(500, 320), Color(1, 1, 1, 1))) << "the white box over everything before it";
    EXPECT_EQ(backend->drawCallsLastFrame(), 3) << "red; blue and the disc from the atlas; white";
}

}  // namespace

namespace {

// A shape that changes every frame (a gauge filling round) is drawn tessellated after the frame it
// appears in, instead of getting a mask no later frame draws; once it holds still it gets its mask.
TEST_F(Pixels, AShapeThatChangesEveryFrameIsTessellatedUntilItHoldsStill) {
    Open(640, 360);
    ASSERT_NE(backend->shapeAtlas(), nullptr);
    auto gauge = [&](float turn) {
        std::vector<Vector2> points{{0, 0}};
        for (int k = 0; k <= 32; ++k) {
            const float a = turn * 6.2832f * static_cast<float>(k) / 32.0f;
            points.push_back({2 * std::sin(a), 2 * std::cos(a)});
        }
        list.Clear();
        list.SetSpace(DrawSpace::World);
        list.SetOwner("Gauge");
        list.Shape(DrawOp::Polygon, {}, 0, points, Color(1, 0, 0, 1), Color::clear(), 0);
        // A steady neighbour under another owner keeps its mask throughout.
        list.SetOwner("Badge");
        list.Shape(DrawOp::Ellipse, {3, -1, 1, 1}, 0, {}, Color(0, 1, 0, 1), Color::clear(), 0);
        Frame();
    };
    gauge(0.5f);
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), 2) << "both appear with masks";
    for (int frame = 1; frame <= 30; ++frame) gauge(0.5f + 0.01f * static_cast<float>(frame));
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), 2) << "no mask for a step the next frame leaves";
    // Three quarters round: its lower left is red, its upper left (the part still to fill) is not.
    EXPECT_TRUE(Near(At(320 - 40, 180 + 40), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(At(320 - 40, 180 - 40), Color(0, 0, 1, 1)));
    gauge(0.9f);
    gauge(0.9f);
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), 3) << "held still for a frame: it gets its mask";
    gauge(0.9f);
    EXPECT_EQ(backend->shapeAtlas()->rasterised(), 3);
    EXPECT_TRUE(Near(At(320 - 40, 180 - 40), Color(1, 0, 0, 1)));
}

// A frame that wants more masks than the pages hold keeps the pages it draws from: what does not fit
// is tessellated every frame, and nothing the pages hold is pushed out to be made again next frame.
TEST_F(Pixels, AFrameWantingMoreThanThePagesHoldMakesNoMaskAgain) {
    Open(256, 256);
    ShapeAtlas atlas(renderer);
    ASSERT_TRUE(atlas.available());
    // 360 squares 200 pixels wide, each a mask of its own: more than two pages of 2048 texels hold.
    auto frame = [&] {
        int refused = 0;
        for (int n = 0; n < 360; ++n) {
            ShapeRaster::Shape shape;
            shape.op = DrawOp::Rect;
            shape.offset = {0.001f * static_cast<float>(n), 0};
            shape.size = {200, 200};
            refused += atlas.Get(shape) == nullptr;
        }
        atlas.EndFrame();
        return refused;
    };
    for (int n = 0; n < 5; ++n) frame();  // the first page grows, the second is added
    ASSERT_EQ(atlas.pages(), static_cast<size_t>(ShapeAtlas::kMaxPages));
    const long rasterised = atlas.rasterised(), remade = atlas.remade();
    int refused = 0;
    for (int n = 0; n < 2 * 60 + 5; ++n) refused = frame();  // past the pause between clearings
    EXPECT_EQ(atlas.rasterised(), rasterised);
    EXPECT_EQ(atlas.remade(), remade);
    EXPECT_GT(refused, 0) << "the squares fit after all: the test shows nothing";
    EXPECT_LT(refused, 360 - 150) << "two full pages hold about 200 of them";
}

}  // namespace
