/*
 * Checks the triangles produced for fills and strokes by their areas, vertex positions, alpha and
 * counts, without drawing anything. The contour helpers are checked for segment limits and for
 * staying within their rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Tessellator.h"

using namespace engine;

namespace {
// Half the absolute cross product, so the winding of the triangle doesn't matter.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Overlapping triangles are counted twice, so an overlap raises the sum above the polygon's own
// area.
float CoveredArea(const std::vector<Vector2>& p, const std::vector<int>& tris) {
    float area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        area += TriangleArea(p[tris[i]], p[tris[i + 1]], p[tris[i + 2]]);
    return area;
}
}  // namespace

TEST(Tessellator, TriangulationCoversExactlyThePolygon) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    } cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
        {"L shape (concave)", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"arrow head (concave)", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}},
        {"star (concave)",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<int> tris = Tessellator::Triangulate(c.points);
        // A simple polygon with n corners splits into n - 2 triangles: the L shape's 6 corners
        // give 4 triangles, or 12 indices.
        EXPECT_EQ(tris.size(), (c.points.size() - 2) * 3) << c.name;
        // The signed area depends on winding, and the cases include both directions, hence the
        // absolute value.
        EXPECT_NEAR(CoveredArea(c.points, tris), std::fabs(Tessellator::SignedArea(c.points)), 1e-3f)
            << c.name;
    }
}

TEST(Tessellator, AntialiasedFillFadesOutOverOnePixelAroundTheShape) {
    Mesh mesh;
    Tessellator::Fill(Tessellator::RectContour({10, 10, 20, 10}), SDL_Color{255, 0, 0, 200}, true, mesh);
    // Stops the test here on a wrong count, since the loop below reads up to vertex 7.
    ASSERT_EQ(mesh.vertices.size(), 8u);  // inner ring opaque, outer ring transparent
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[i].color.a, 200);
        EXPECT_EQ(mesh.vertices[i + 4].color.a, 0);
    }
    // The edge sits halfway between the rings: inner at 10.5, outer at 9.5.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 10.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].position.x, 9.5f);
    // Two triangles fill the inner ring and two more join the rings along each of the four edges:
    // 10 triangles, 30 indices.
    EXPECT_EQ(mesh.indices.size(), (2 + 4 * 2) * 3u);
}

TEST(Tessellator, StrokeIsCentredOnThePathAndThinLinesFadeInsteadOfVanishing) {
    Mesh wide;
    Tessellator::Stroke({{0, 0}, {10, 0}}, false, 4, SDL_Color{0, 0, 0, 255}, true, wide);
    ASSERT_EQ(wide.vertices.size(), 8u);
    float top = 1e9f, bottom = -1e9f;
    for (const auto& v : wide.vertices) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Half the width is 2, and the fade reaches half a pixel further on each side.
    EXPECT_FLOAT_EQ(top, -2.5f);
    EXPECT_FLOAT_EQ(bottom, 2.5f);

    Mesh thin;
    Tessellator::Stroke({{0, 0}, {10, 0}}, false, 0.5f, SDL_Color{0, 0, 0, 255}, true, thin);
    ASSERT_FALSE(thin.vertices.empty());
    // 255 * 0.5 is 127.5, expected here as 128.
    EXPECT_EQ(thin.vertices[1].color.a, 128);  // half a pixel wide: half the coverage
}

TEST(Tessellator, CurvesGetMoreSegmentsWhenDrawnLarger) {
    // Very small and very large radii are held to between 8 and 64 segments.
    EXPECT_LT(Tessellator::SegmentsForRadius(5), Tessellator::SegmentsForRadius(50));
    EXPECT_GE(Tessellator::SegmentsForRadius(0.1f), 8);
    EXPECT_LE(Tessellator::SegmentsForRadius(5000), 64);
    std::vector<Vector2> rr = Tessellator::RoundRectContour({0, 0, 100, 40}, 10, 4);
    for (const Vector2& p : rr) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_LE(p.x, 100 + 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, 40 + 1e-3f);
    }
    // A radius larger than half the short side is limited to it (a capsule, not a bow tie).
    std::vector<Vector2> capsule = Tessellator::RoundRectContour({0, 0, 100, 40}, 80, 4);
    // The radius becomes 20, so the four corners remove about 343 from 4000, leaving roughly 3657.
    // The tolerance of 40 allows for straight segments cutting inside the true arcs.
    EXPECT_NEAR(std::fabs(Tessellator::SignedArea(capsule)), 100 * 40 - (4 - 3.14159f) * 20 * 20, 40);
}
