#include <gtest/gtest.h>

#include "engine/render/ShapeRaster.h"

using namespace engine;

namespace {

ShapeRaster::Shape Box(DrawOp op, Vector2 size, float outline = 0) {
    ShapeRaster::Shape s;
    s.op = op;
    s.size = size;
    s.part = outline > 0 ? ShapeRaster::Part::Outline : ShapeRaster::Part::Fill;
    s.width = outline;
    return s;
}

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
    ShapeRaster::Shape rect = Box(DrawOp::Rect, {10.5f, 8});
    ShapeRaster::Shape circle = Box(DrawOp::Ellipse, {20.5f, 20.5f});
    ShapeRaster::Shape shifted = rect;
    shifted.offset = {0.5f, 0};  // the same box half a pixel to the right
    ShapeRaster::Shape triangle = Path(DrawOp::Polygon, {{0, 0}, {20, 0}, {0, 20}}, 0);
    for (const Case& c :
         {Case{"rect", rect, 5, 4, 10, 4, 12, 4}, Case{"circle", circle, 10, 10, 20, 10, 0, 0},
          Case{"shifted", shifted, 5, 4, 0, 4, 12, 4}, Case{"triangle", triangle, 3, 3, 10, 9, 15, 15}}) {
        ShapeRaster::Mask mask = ShapeRaster::Rasterise(c.shape);
        EXPECT_EQ(At(mask, c.insideX, c.insideY), 255) << c.name;
        EXPECT_EQ(At(mask, c.outsideX, c.outsideY), 0) << c.name;
        int edge = At(mask, c.edgeX, c.edgeY);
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

    ShapeRaster::Shape line = Path(DrawOp::Polyline, {{0, 0.5f}, {30, 0.5f}}, 4);
    ShapeRaster::Mask l = ShapeRaster::Rasterise(line);
    EXPECT_EQ(At(l, 15, 0), 255);
    EXPECT_EQ(At(l, 15, -1), 255) << "centred on the path";
    EXPECT_EQ(At(l, 15, 4), 0);
    ShapeRaster::Shape hairline = Path(DrawOp::Polyline, {{0, 0.5f}, {30, 0.5f}}, 0.5f);
    EXPECT_NEAR(At(ShapeRaster::Rasterise(hairline), 15, 0), 128, 40)
        << "thin lines fade, as when tessellated";
}

}  // namespace
