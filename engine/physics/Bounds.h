#pragma once
#include <algorithm>

#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box in world space (a collider's extent).
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // True when the point lies inside or on the box (z is ignored for 2D bounds of zero depth).
    bool Contains(Vector2 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

}  // namespace engine
