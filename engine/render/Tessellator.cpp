/*
 * Builds contours as point lists and turns them into vertices and indices appended to a mesh. Fill
 * and Stroke both clean their points first, because repeated points would give edges without a
 * direction, then offset the path along per-point normals to lay out the transparent fringe. Fill
 * also needs the winding, taken from the signed area, to tell outward from inward, while Stroke is
 * symmetric and does not. No state is kept between calls; everything goes into the caller's mesh
 * after what it already holds.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Longest offset at a joint, as a multiple of the plain edge offset; it stops sharp corners from
// growing long spikes.
constexpr float kMaxMiter = 4.0f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// For an edge along +x this gives (0, -1), which faces out of a polygon with positive signed area
// when `sign` is 1.
Vector2 EdgeNormal(Vector2 from, Vector2 to, float sign) {
    Vector2 e = (to - from).normalized();
    return Vector2{e.y, -e.x} * sign;
}

// The offset direction at a joint, scaled so the offset edges stay parallel to the originals.
Vector2 Miter(Vector2 n0, Vector2 n1) {
    Vector2 sum = n0 + n1;
    float len = sum.magnitude();
    // Opposite normals mean the path doubles back on itself; their sum has no usable direction, so
    // the second edge's normal stands in.
    if (len < 1e-4f) return n1;
    Vector2 n = sum / len;
    float d = Vector2::Dot(n, n1);
    // Normals (0, -1) and (1, 0) give n = (0.707, -0.707) and d = 0.707, so the result is (1, -1):
    // one unit away from both edges.
    return n * std::min(1.0f / std::max(d, 1e-3f), kMaxMiter);
}

// Scales the colour's own alpha, so a translucent colour stays translucent and factor 0 gives the
// fringe's clear edge.
SDL_Color WithAlpha(SDL_Color c, float factor) {
    c.a = static_cast<Uint8>(std::lround(std::clamp(c.a * factor, 0.0f, 255.0f)));
    return c;
}

// Offset directions for every point of a path; `outwardSign` flips them to face out of a polygon.
std::vector<Vector2> PathNormals(const std::vector<Vector2>& p, bool closed, float outwardSign) {
    size_t n = p.size();
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < n;
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. The ends
        // of an open path have one edge and take its normal.
        Vector2 prev = hasPrev ? EdgeNormal(p[(i + n - 1) % n], p[i], outwardSign) : Vector2{};
        Vector2 next = hasNext ? EdgeNormal(p[i], p[(i + 1) % n], outwardSign) : Vector2{};
        if (!hasPrev)
            normals[i] = next;
        else if (!hasNext)
            normals[i] = prev;
        else
            normals[i] = Miter(prev, next);
    }
    return normals;
}

// Accepts either winding: the point is outside when the three cross products have mixed signs. A
// point on the border counts as inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
}  // namespace

std::vector<Vector2> Tessellator::RectContour(const DrawRect& r) {
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

std::vector<Vector2> Tessellator::EllipseContour(const DrawRect& r, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector2> out;
    out.reserve(static_cast<size_t>(segments));
    Vector2 c = r.center();
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + std::cos(t) * r.w * 0.5f, c.y + std::sin(t) * r.h * 0.5f});
    }
    return out;
}

std::vector<Vector2> Tessellator::RoundRectContour(const DrawRect& r, float radius, int segmentsPerCorner) {
    // At most half the shorter side, so the corner arcs cannot overlap: a 10 by 4 box with radius
    // 5 gets 2.
    float rad = std::clamp(radius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) * 0.5f);
    if (rad <= 0) return RectContour(r);
    segmentsPerCorner = std::max(segmentsPerCorner, 1);
    std::vector<Vector2> out;
    // The order must match the angles below: corner 0 sweeps 0 to 90 degrees around the centre
    // with the largest x and y, and each next corner continues a quarter turn on. Both ends of
    // each arc are emitted, so the straight sides appear between one arc's last point and the next
    // one's first.
    const Vector2 centers[4] = {{r.x + r.w - rad, r.y + r.h - rad},
                                {r.x + rad, r.y + r.h - rad},
                                {r.x + rad, r.y + rad},
                                {r.x + r.w - rad, r.y + rad}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float t = (corner + static_cast<float>(i) / segmentsPerCorner) * kPi * 0.5f;
            out.push_back({centers[corner].x + std::cos(t) * rad, centers[corner].y + std::sin(t) * rad});
        }
    }
    return out;
}

int Tessellator::SegmentsForRadius(float radiusPixels) {
    // About one segment per 8 pixels of circumference: the alpha fringe hides the corners, and every
    // triangle saved counts when the picture is rasterised in software.
    int n = static_cast<int>(std::ceil(2 * kPi * std::fabs(radiusPixels) / 8.0f));
    // Radius 20 gives 15.7, rounded up to 16; radius 5 gives 4, raised to 8.
    return std::clamp(n, 8, 64);
}

// Shoelace sum: (0,0), (2,0), (2,1), (0,1) gives 2, and the same points in reverse order give -2.
float Tessellator::SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

std::vector<Vector2> Tessellator::Clean(const std::vector<Vector2>& points, bool closed) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& p : points)
        if (out.empty() || (p - out.back()).sqrMagnitude() > 1e-4f) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= 1e-4f) out.pop_back();
    return out;
}

std::vector<int> Tessellator::Triangulate(const std::vector<Vector2>& p) {
    std::vector<int> tris;
    int n = static_cast<int>(p.size());
    if (n < 3) return tris;
    float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        convex = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) * sign >= -1e-6f;
    if (convex) {
        for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
        return tris;
    }
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
    int guard = n * n;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int a = idx[static_cast<size_t>((i + m - 1) % m)], b = idx[static_cast<size_t>(i)],
                c = idx[static_cast<size_t>((i + 1) % m)];
            if (Cross(p[b] - p[a], p[c] - p[b]) * sign <= 0) continue;  // reflex corner
            bool empty = true;
            // Any other remaining point inside or on the candidate triangle blocks it, since
            // cutting there could cover area outside the polygon.
            for (int k : idx)
                if (k != a && k != b && k != c && PointInTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            // The erase makes m and i stale, so the scan starts again on the shortened list.
            break;
        }
        if (!clipped) break;  // not a simple polygon: fan the rest so something still shows
    }
    // After normal clipping three indices are left, and this adds the last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
    return tris;
}

void Tessellator::Fill(const std::vector<Vector2>& input, SDL_Color color, bool antialias, Mesh& out) {
    std::vector<Vector2> p = Clean(input, true);
    if (p.size() < 3 || color.a == 0) return;
    std::vector<int> tris = Triangulate(p);
    // The mesh may already hold other shapes, so new indices are shifted past their vertices.
    int base = static_cast<int>(out.vertices.size());
    int n = static_cast<int>(p.size());
    if (!antialias) {
        for (const Vector2& v : p) out.AddVertex(v.x, v.y, color);
        for (int t : tris) out.indices.push_back(base + t);
        return;
    }
    float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector2> normals = PathNormals(p, true, sign);
    // The opaque ring comes first, half a pixel inward, so triangle indices apply to it unchanged.
    // The clear ring follows at base + n, and each quad below joins the two along one edge.
    for (int i = 0; i < n; ++i)
        out.AddVertex(p[i].x - normals[i].x * 0.5f, p[i].y - normals[i].y * 0.5f, color);
    SDL_Color edge = WithAlpha(color, 0);
    for (int i = 0; i < n; ++i)
        out.AddVertex(p[i].x + normals[i].x * 0.5f, p[i].y + normals[i].y * 0.5f, edge);
    for (int t : tris) out.indices.push_back(base + t);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        out.AddQuad(base + i, base + j, base + n + j, base + n + i);
    }
}

void Tessellator::Stroke(const std::vector<Vector2>& input, bool closed, float width, SDL_Color color,
                         bool antialias, Mesh& out) {
    std::vector<Vector2> p = Clean(input, closed);
    if (p.size() < 2 || color.a == 0 || width <= 0) return;
    size_t n = p.size();
    std::vector<Vector2> normals = PathNormals(p, closed, 1.0f);
    // Rings across the stroke, from one side to the other, with their offsets and alpha factors.
    std::vector<std::pair<float, float>> rings;
    if (antialias) {
        // A line thinner than a pixel is drawn one pixel wide and fainter: width 0.4 gives alpha
        // 0.4, core 0 and edge 1. Width 3 gives full alpha, core 1 and edge 2.
        float w = std::max(width, 1.0f), alpha = std::min(width, 1.0f);
        float core = w * 0.5f - 0.5f, edge = w * 0.5f + 0.5f;
        rings = {{edge, 0.0f}, {core, alpha}, {-core, alpha}, {-edge, 0.0f}};
    } else {
        rings = {{width * 0.5f, 1.0f}, {-width * 0.5f, 1.0f}};
    }
    int base = static_cast<int>(out.vertices.size());
    int ringCount = static_cast<int>(rings.size());
    // Vertices are grouped by point, so ring r of point i sits at base + i * ringCount + r, which
    // the quads below rely on.
    for (size_t i = 0; i < n; ++i)
        for (const auto& [offset, alpha] : rings)
            out.AddVertex(p[i].x + normals[i].x * offset, p[i].y + normals[i].y * offset,
                          WithAlpha(color, alpha));
    size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        int a = base + static_cast<int>(s) * ringCount;
        int b = base + static_cast<int>((s + 1) % n) * ringCount;
        for (int r = 0; r + 1 < ringCount; ++r) out.AddQuad(a + r, b + r, b + r + 1, a + r + 1);
    }
}

void Tessellator::TexturedQuad(const Vector2 corners[4], SDL_Color color, bool flipX, Mesh& out) {
    // Swapping u mirrors the texture while the corners and their winding stay put.
    float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    int a = out.AddVertex(corners[0].x, corners[0].y, color, u0, 0);
    int b = out.AddVertex(corners[1].x, corners[1].y, color, u1, 0);
    int c = out.AddVertex(corners[2].x, corners[2].y, color, u1, 1);
    int d = out.AddVertex(corners[3].x, corners[3].y, color, u0, 1);
    out.AddQuad(a, b, c, d);
}

}  // namespace engine
