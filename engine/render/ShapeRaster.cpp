#include "engine/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

// Distance to a path (closed or open).
float PathDistance(const std::vector<Vector2>& pts, bool closed, Vector2 p) {
    float best = std::numeric_limits<float>::max();
    size_t n = pts.size();
    if (n == 1) return (p - pts[0]).magnitude();
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) best = std::min(best, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
    return best;
}

// The same over some of the path's segments (segment i runs from point i to the next).
float PathDistance(const std::vector<Vector2>& pts, const std::vector<uint32_t>& segments, Vector2 p) {
    float best = std::numeric_limits<float>::max();
    const size_t n = pts.size();
    for (uint32_t i : segments) best = std::min(best, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
    return best;
}

// Where the polygon's edges cross the line at height y, as the inside test works them out.
void Crossings(const std::vector<Vector2>& pts, float y, std::vector<float>& out) {
    out.clear();
    for (size_t i = 0, n = pts.size(), j = n - 1; i < n; j = i++) {
        const Vector2 &a = pts[i], &b = pts[j];
        if ((a.y > y) != (b.y > y)) out.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
}

// Even-odd inside test, as a scanline fill of a simple polygon gives.
bool Inside(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, n = pts.size(), j = n - 1; i < n; j = i++) {
        const Vector2 &a = pts[i], &b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The same test against the crossings of the pixel's row, from `begin` to `end`.
bool Inside(const float* begin, const float* end, float x) {
    bool inside = false;
    for (const float* crossing = begin; crossing != end; ++crossing) inside ^= x < *crossing;
    return inside;
}

float BoxDistance(Vector2 p, Vector2 size) {
    Vector2 half = size * 0.5f;
    Vector2 q{std::fabs(p.x - half.x) - half.x, std::fabs(p.y - half.y) - half.y};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f);
}

float RoundBoxDistance(Vector2 p, Vector2 size, float radius) {
    float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    Vector2 half = size * 0.5f;
    Vector2 q{std::fabs(p.x - half.x) - (half.x - r), std::fabs(p.y - half.y) - (half.y - r)};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A close approximation of the distance to an ellipse's edge (exact for circles).
float EllipseDistance(Vector2 p, Vector2 size) {
    Vector2 r = size * 0.5f;
    if (r.x <= 0 || r.y <= 0) return std::numeric_limits<float>::max();
    Vector2 d = p - r;
    float k0 = Vector2{d.x / r.x, d.y / r.y}.magnitude();
    float k1 = Vector2{d.x / (r.x * r.x), d.y / (r.y * r.y)}.magnitude();
    if (k1 <= 0) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

bool IsBox(DrawOp op) {
    return op == DrawOp::Rect || op == DrawOp::RoundRect || op == DrawOp::Ellipse;
}

// How much of the pixel centred at `p` the drawn part covers.
float Coverage(const ShapeRaster::Shape& s, Vector2 p);

// Pixels are worked out a tile at a time where they can be: the distances used for every shape but the
// ellipse (that is not a circle) are exact, so they change by no more than the way moved, and a tile whose
// centre lies far enough from the edge is wholly covered or wholly empty. The result is the same, pixel for
// pixel.
constexpr int kTile = 8;
constexpr float kSlack = 0.01f;  // for rounding in the distances
constexpr int kPerPixel = -1;

// The coverage (0-255) every pixel of a tile shares, or kPerPixel. `reach` is the distance from the
// tile's centre to its farthest pixel centre.
int TileCoverage(const ShapeRaster::Shape& s, Vector2 centre, float reach) {
    reach += kSlack;
    const bool centredLine =
        s.op == DrawOp::Polyline || (s.part == ShapeRaster::Part::Outline && !IsBox(s.op));
    if (centredLine) {
        const float w = std::max(s.width, 1.0f);
        const float d = PathDistance(s.points, s.op == DrawOp::Polyline ? s.closed : true, centre);
        if (d - reach >= w * 0.5f + 0.5f) return 0;
        return kPerPixel;
    }
    // An ellipse's distance is approximate, but for a circle's.
    if (s.op == DrawOp::Ellipse && s.size.x != s.size.y) return kPerPixel;
    const float d = ShapeRaster::SignedDistance(s, centre);
    if (d - reach >= 0.5f) return 0;  // outside
    if (s.part == ShapeRaster::Part::Fill) return d + reach <= -0.5f ? 255 : kPerPixel;
    if (d + reach <= -(s.width + 0.5f)) return 0;  // inside the outline's band
    return kPerPixel;
}

// A shape measured by its distance to a path of points (polygons and lines).
bool OnPath(const ShapeRaster::Shape& s) {
    return (s.op == DrawOp::Polygon || s.op == DrawOp::Polyline) && s.points.size() >= 3;
}

// A path shape's coverage from the pixel's distance to the path and, for a filled polygon, whether the
// pixel lies inside: what Coverage gives.
float PathCoverage(const ShapeRaster::Shape& s, float distance, bool inside) {
    if (s.op == DrawOp::Polyline || s.part == ShapeRaster::Part::Outline) {
        float w = std::max(s.width, 1.0f);
        return Clamp01(w * 0.5f + 0.5f - distance) * std::min(s.width, 1.0f);
    }
    return Clamp01(0.5f - (inside ? -distance : distance));
}

// The segments of a path shape that can be the nearest to a pixel of the tile: the nearest to the tile's
// centre lies within `reach` of it, so no pixel is farther from its own nearest one; a segment farther
// than that from every pixel lies more than twice `reach` farther from the centre. The distances over
// these segments alone are the same, to the bit, as over them all.
void NearSegments(const ShapeRaster::Shape& s, Vector2 centre, float reach, std::vector<float>& distances,
                  std::vector<uint32_t>& out) {
    const size_t n = s.points.size(), segments = s.op == DrawOp::Polyline && !s.closed ? n - 1 : n;
    distances.resize(segments);
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < segments; ++i) {
        distances[i] = SegmentDistance(centre, s.points[i], s.points[(i + 1) % n]);
        nearest = std::min(nearest, distances[i]);
    }
    const float limit = nearest + 2 * reach + kSlack;
    out.clear();
    for (size_t i = 0; i < segments; ++i)
        if (distances[i] <= limit) out.push_back(static_cast<uint32_t>(i));
}

float Coverage(const ShapeRaster::Shape& s, Vector2 p) {
    if (s.op == DrawOp::Polyline) {
        float w = std::max(s.width, 1.0f);
        return Clamp01(w * 0.5f + 0.5f - PathDistance(s.points, s.closed, p)) * std::min(s.width, 1.0f);
    }
    if (s.part == ShapeRaster::Part::Outline && !IsBox(s.op)) {
        float w = std::max(s.width, 1.0f);
        return Clamp01(w * 0.5f + 0.5f - PathDistance(s.points, true, p)) * std::min(s.width, 1.0f);
    }
    float d = ShapeRaster::SignedDistance(s, p);
    float inside = Clamp01(0.5f - d);
    if (s.part == ShapeRaster::Part::Fill) return inside;
    return inside * Clamp01(d + s.width + 0.5f);  // a band of `width` inside the edge
}
}  // namespace

float ShapeRaster::SignedDistance(const Shape& s, Vector2 p) {
    switch (s.op) {
        case DrawOp::Rect:
            return BoxDistance(p - s.offset, s.size);
        case DrawOp::RoundRect:
            return RoundBoxDistance(p - s.offset, s.size, s.radius);
        case DrawOp::Ellipse:
            return EllipseDistance(p - s.offset, s.size);
        case DrawOp::Polygon: {
            if (s.points.size() < 3) return std::numeric_limits<float>::max();
            float d = PathDistance(s.points, true, p);
            return Inside(s.points, p) ? -d : d;
        }
        default:
            return std::numeric_limits<float>::max();
    }
}

DrawRect ShapeRaster::Bounds(const Shape& s) {
    if (IsBox(s.op)) return {s.offset.x, s.offset.y, s.size.x, s.size.y};
    if (s.points.empty()) return {};
    Vector2 lo = s.points[0], hi = s.points[0];
    for (const Vector2& p : s.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bool centredLine = s.op == DrawOp::Polyline || s.part == Part::Outline;
    float reach = centredLine ? std::max(s.width, 1.0f) * 0.5f : 0.0f;
    return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}

ShapeRaster::Mask ShapeRaster::Rasterise(const Shape& shape) {
    Mask mask;
    RasteriseInto(shape, mask);
    return mask;
}

void ShapeRaster::MeasureInto(const Shape& shape, Mask& mask) {
    DrawRect b = Bounds(shape);
    float left = std::floor(b.x) - kMargin, top = std::floor(b.y) - kMargin;
    mask.width = static_cast<int>(std::ceil(b.x + b.w) - left) + kMargin;
    mask.height = static_cast<int>(std::ceil(b.y + b.h) - top) + kMargin;
    mask.origin = {-left, -top};
}

void ShapeRaster::RasteriseInto(const Shape& shape, Mask& mask) {
    MeasureInto(shape, mask);
    const float left = -mask.origin.x, top = -mask.origin.y;
    mask.coverage.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
    // A path shape's pixels look only at the segments near their tile, and a filled polygon's at the
    // edges crossing their row, worked out once per row: a shape of many points costs about what a
    // simple one does.
    const bool onPath = OnPath(shape);
    const bool filledPolygon = onPath && shape.op == DrawOp::Polygon && shape.part == Part::Fill;
    std::vector<float> crossings, distances;
    std::vector<size_t> rowCrossings;  // where each row's crossings begin, and where the last one's end
    std::vector<uint32_t> near;
    if (filledPolygon) {
        std::vector<float> row;
        rowCrossings.reserve(static_cast<size_t>(mask.height) + 1);
        for (int y = 0; y < mask.height; ++y) {
            rowCrossings.push_back(crossings.size());
            Crossings(shape.points, top + static_cast<float>(y) + 0.5f, row);
            crossings.insert(crossings.end(), row.begin(), row.end());
        }
        rowCrossings.push_back(crossings.size());
    }
    for (int ty = 0; ty < mask.height; ty += kTile)
        for (int tx = 0; tx < mask.width; tx += kTile) {
            const int x1 = std::min(tx + kTile, mask.width), y1 = std::min(ty + kTile, mask.height);
            // Pixel centres of the tile run from (tx, ty) + 0.5 to (x1, y1) - 0.5.
            const float halfW = static_cast<float>(x1 - tx - 1) * 0.5f,
                        halfH = static_cast<float>(y1 - ty - 1) * 0.5f;
            const Vector2 centre{left + static_cast<float>(tx) + 0.5f + halfW,
                                 top + static_cast<float>(ty) + 0.5f + halfH};
            const float reach = std::sqrt(halfW * halfW + halfH * halfH);
            const int shared = TileCoverage(shape, centre, reach);
            if (shared == kPerPixel && onPath) NearSegments(shape, centre, reach, distances, near);
            for (int y = ty; y < y1; ++y) {
                uint8_t* row =
                    mask.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
                for (int x = tx; x < x1; ++x) {
                    if (shared != kPerPixel) {
                        row[x] = static_cast<uint8_t>(shared);
                        continue;
                    }
                    const Vector2 p{left + static_cast<float>(x) + 0.5f, top + static_cast<float>(y) + 0.5f};
                    float coverage = 0;
                    if (onPath) {
                        const size_t r = static_cast<size_t>(y);
                        const bool inside =
                            filledPolygon && Inside(crossings.data() + rowCrossings[r],
                                                    crossings.data() + rowCrossings[r + 1], p.x);
                        coverage = PathCoverage(shape, PathDistance(shape.points, near, p), inside);
                    } else {
                        coverage = Coverage(shape, p);
                    }
                    row[x] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
                }
            }
        }
}

float ShapeRaster::CoverageAt(const Shape& shape, Vector2 p) {
    return Coverage(shape, p);
}

}  // namespace engine
