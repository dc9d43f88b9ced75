/*
 * Checks the coverage masks that ShapeRaster::Rasterise makes from filled boxes, outlines and
 * point paths. Two small builders set up the shapes, and a lookup reads a mask in shape
 * coordinates, so expectations don't depend on where the mask's origin falls. The first two tests
 * probe single pixels whose coverage can be worked out by hand. The last one compares whole masks
 * with CoverageAt, pixel by pixel, over shapes with corners, curves and fractional positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/render/ShapeRaster.h"

using namespace engine;

namespace {

// A positive outline selects the Outline part and becomes its width; zero gives a filled shape of
// width 0.
ShapeRaster::Shape Box(DrawOp op, Vector2 size, float outline = 0) {
    ShapeRaster::Shape s;
    s.op = op;
    s.size = size;
    s.part = outline > 0 ? ShapeRaster::Part::Outline : ShapeRaster::Part::Fill;
    s.width = outline;
    return s;
}

// Every op but Polyline is closed here. The part keeps its default, so a polygon outline must set
// it afterwards, even when a width is passed.
ShapeRaster::Shape Path(DrawOp op, std::vector<Vector2> points, float width) {
    ShapeRaster::Shape s;
    s.op = op;
    s.points = std::move(points);
    s.width = width;
    s.closed = op != DrawOp::Polyline;
    return s;
}

// Coverage (0..255) at the pixel whose top-left corner is shape pixel (x, y).
int At(const ShapeRaster::Mask& m, int x, int y) {
    // Adding the origin turns a shape pixel into a mask pixel: with origin 2, shape pixel -1 is
    // mask pixel 1. Pixels beyond the mask read as 0, so tests may probe outside it.
    int mx = x + static_cast<int>(m.origin.x), my = y + static_cast<int>(m.origin.y);
    if (mx < 0 || my < 0 || mx >= m.width || my >= m.height) return 0;
    return m.coverage[static_cast<size_t>(my * m.width + mx)];
}

TEST(ShapeRaster, EdgesAreAntialiasedAndInsidesSolid) {
    struct Case {
        const char* name;
        ShapeRaster::Shape shape;
        int insideX, insideY;  // a pixel well inside
        int edgeX, edgeY;      // a pixel the edge cuts in half
        int outsideX, outsideY;
    };
    // The right edge at x = 10.5 halves pixel column 10, so coverage there is about 128.
    ShapeRaster::Shape rect = Box(DrawOp::Rect, {10.5f, 8});
    ShapeRaster::Shape circle = Box(DrawOp::Ellipse, {20.5f, 20.5f});
    ShapeRaster::Shape shifted = rect;
    shifted.offset = {0.5f, 0};  // the same box half a pixel to the right
    // The slanted edge is x + y = 20, and pixel (10, 9) has its centre at (10.5, 9.5), exactly on
    // it.
    ShapeRaster::Shape triangle = Path(DrawOp::Polygon, {{0, 0}, {20, 0}, {0, 20}}, 0);
    for (const Case& c :
         {Case{"rect", rect, 5, 4, 10, 4, 12, 4}, Case{"circle", circle, 10, 10, 20, 10, 0, 0},
          Case{"shifted", shifted, 5, 4, 0, 4, 12, 4}, Case{"triangle", triangle, 3, 3, 10, 9, 15, 15}}) {
        ShapeRaster::Mask mask = ShapeRaster::Rasterise(c.shape);
        EXPECT_EQ(At(mask, c.insideX, c.insideY), 255) << c.name;
        EXPECT_EQ(At(mask, c.outsideX, c.outsideY), 0) << c.name;
        int edge = At(mask, c.edgeX, c.edgeY);
        // The limits are wide around one half: they demand a partly covered pixel, not an exact
        // value.
        EXPECT_GT(edge, 40) << c.name;
        EXPECT_LT(edge, 215) << c.name;
    }
}

TEST(ShapeRaster, BoxOutlinesLieInsideTheBoxAndLineOutlinesOnThePath) {
    ShapeRaster::Shape box = Box(DrawOp::Rect, {20, 20}, 3);
    ShapeRaster::Mask m = ShapeRaster::Rasterise(box);
    EXPECT_EQ(At(m, 1, 10), 255) << "inside the band";
    EXPECT_EQ(At(m, 10, 10), 0) << "the middle stays empty";
    EXPECT_EQ(At(m, -1, 10), 0) << "nothing outside the box";

    // Width 4 around y = 0.5 spans -1.5 to 2.5, which fills rows -1 and 0 and stays clear of row
    // 4.
    ShapeRaster::Shape line = Path(DrawOp::Polyline, {{0, 0.5f}, {30, 0.5f}}, 4);
    ShapeRaster::Mask l = ShapeRaster::Rasterise(line);
    EXPECT_EQ(At(l, 15, 0), 255);
    EXPECT_EQ(At(l, 15, -1), 255) << "centred on the path";
    EXPECT_EQ(At(l, 15, 4), 0);
    // This one spans only y 0.25 to 0.75, half of row 0, hence about 128.
    ShapeRaster::Shape hairline = Path(DrawOp::Polyline, {{0, 0.5f}, {30, 0.5f}}, 0.5f);
    EXPECT_NEAR(At(ShapeRaster::Rasterise(hairline), 15, 0), 128, 40)
        << "thin lines fade, as when tessellated";
}

}  // namespace

namespace {

// Masks are filled a tile at a time where a tile is wholly inside or outside; every pixel must still
// be what working it out alone gives.
TEST(ShapeRaster, MasksFilledByTilesMatchEveryPixelWorkedOutAlone) {
    std::vector<Vector2> star;
    for (int i = 0; i < 16; ++i) {
        // Odd points sit at radius 40 and even ones at 100, giving eight sharp spikes.
        const float a = 3.14159265f * static_cast<float>(i) / 8.0f, r = i % 2 ? 40.0f : 100.0f;
        star.push_back({110 + r * std::cos(a), 105 + r * std::sin(a)});
    }
    ShapeRaster::Shape roundOutline = Box(DrawOp::RoundRect, {180.25f, 96.5f}, 5.25f);
    roundOutline.radius = 22;
    roundOutline.offset = {0.25f, 0.5f};
    ShapeRaster::Shape starOutline = Path(DrawOp::Polygon, star, 6);
    starOutline.part = ShapeRaster::Part::Outline;
    // A shape of many points (a cog of a hundred, off the pixel grid, and a wave line), whose pixels look
    // only at the segments near them.
    std::vector<Vector2> cog, wave;
    for (int i = 0; i < 102; ++i) {
        // Three points out, then three in: 102 points make 17 whole teeth, so the pattern closes
        // without a seam.
        const float a = 6.2831853f * static_cast<float>(i) / 102.0f, r = i % 6 < 3 ? 44.3f : 38.1f;
        cog.push_back({47.25f + r * std::cos(a), 46.5f + r * std::sin(a)});
    }
    for (int i = 0; i < 60; ++i)
        wave.push_back(
            {3.5f + static_cast<float>(i) * 2.5f, 30 + 20 * std::sin(static_cast<float>(i) * 0.4f)});
    ShapeRaster::Shape cogOutline = Path(DrawOp::Polygon, cog, 2.5f);
    cogOutline.part = ShapeRaster::Part::Outline;
    ShapeRaster::Shape ringOffGrid = Box(DrawOp::Ellipse, {120.5f, 120.5f}, 6.25f);
    ringOffGrid.offset = {0.25f, 0.75f};
    ShapeRaster::Shape closedWave = Path(DrawOp::Polyline, wave, 1.5f);
    closedWave.closed = true;
    const ShapeRaster::Shape shapes[] = {
        Path(DrawOp::Polygon, star, 0),
        starOutline,
        Path(DrawOp::Polygon, cog, 0),
        cogOutline,
        Path(DrawOp::Polyline, wave, 3),
        closedWave,
        Path(DrawOp::Polyline, {{3, 3}, {150, 40.5f}, {20, 120}}, 7.5f),
        Path(DrawOp::Polyline, {{3, 3}, {90, 60}}, 0.5f),
        Box(DrawOp::Rect, {200.5f, 130.25f}),
        Box(DrawOp::Rect, {200.5f, 130.25f}, 3),
        roundOutline,
        Box(DrawOp::Ellipse, {150, 90}, 4),
        Box(DrawOp::Ellipse, {191.75f, 191.75f}),
        ringOffGrid,
    };
    for (size_t n = 0; n < std::size(shapes); ++n) {
        const ShapeRaster::Mask mask = ShapeRaster::Rasterise(shapes[n]);
        int differing = 0, covered = 0;
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                // The reverse of the lookup in At, taken at the pixel's centre: with origin 2,
                // mask pixel 2 gives 0.5.
                const Vector2 centre{static_cast<float>(x) + 0.5f - mask.origin.x,
                                     static_cast<float>(y) + 0.5f - mask.origin.y};
                const int alone =
                    static_cast<int>(std::lround(ShapeRaster::CoverageAt(shapes[n], centre) * 255));
                const int held = mask.coverage[static_cast<size_t>(y * mask.width + x)];
                // Mismatches are counted, so a broken shape reports one failure instead of
                // thousands.
                differing += held != alone;
                covered += held > 0;
            }
        EXPECT_EQ(differing, 0) << "shape " << n;
        // An empty mask would have no differing pixels either, so this keeps the comparison from
        // passing on nothing.
        EXPECT_GT(covered, 0) << "shape " << n << " covers something";
    }
}

}  // namespace
