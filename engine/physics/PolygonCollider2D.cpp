/*
 * Turns an outline of points into the convex pieces that physics shapes are built from.
 * LocalPieces drops repeated points, refuses an outline without area and makes the winding
 * counter-clockwise, then emits the whole outline as one piece or the triangles found by ear
 * clipping. The winding must be settled first, because the convexity, ear and inside tests all
 * read a positive cross product as a left turn.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr size_t kMaxConvexPoints = 8;  // what one physics polygon holds

// Positive when going from o to a to b turns counter-clockwise, 0 when the three are in line:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points: a unit square gives 1, or -1 when listed
// clockwise.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Counter-clockwise points: convex when no corner turns clockwise.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Points on an edge count as inside, so a corner that merely touches a candidate ear blocks it.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> triangles;
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            // The size is added before subtracting 1 because the index is unsigned and would wrap
            // at i = 0.
            size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
            Vector2 a = p[prev], b = p[i], c = p[next];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (size_t j = 0; j < p.size() && !blocked; ++j)
                if (j != prev && j != i && j != next) blocked = InsideTriangle(p[j], a, b, c);
            if (blocked) continue;
            triangles.push_back({a, b, c});
            // Cutting off the ear's tip leaves a smaller outline, so a fully clipped outline of 6
            // points ends as at most 4 triangles.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was found
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) triangles.push_back(p);
    return triangles;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::LocalPieces(std::vector<ColliderPiece>& out) const {
    std::vector<Vector2> p;
    // The limit is a squared length, so points within 0.000001 units of the last kept one are
    // dropped.
    for (const Vector2& v : points_)
        if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-12f) p.push_back(v);
    // An outline that repeats its first point at the end is accepted; the duplicate goes.
    if (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= 1e-12f) p.pop_back();
    if (p.size() < 3 || SignedArea(p) == 0) {
        Log::Error("PolygonCollider2D on '" + name() +
                   "': the outline needs at least three points around an area");
        return;
    }
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= kMaxConvexPoints && IsConvex(p)) {
        ColliderPiece piece;
        piece.points = std::move(p);
        out.push_back(std::move(piece));
        return;
    }
    for (auto& triangle : Triangulate(std::move(p))) {
        ColliderPiece piece;
        piece.points = std::move(triangle);
        out.push_back(std::move(piece));
    }
}

}  // namespace engine
