#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

// The coverage mask of one shape, rasterised once on the CPU with anti-aliased edges: each pixel holds
// how much of it the shape covers (0-255), measured by the signed distance from the pixel centre to
// the shape's edge. Shapes are given in pixels, near the origin (a fraction of a pixel off it keeps a
// shape's sub-pixel placement).
class ShapeRaster {
  public:
    // What part of a shape is drawn: its inside, or its outline. Boxes (rect, rounded rect, ellipse)
    // keep their outline inside the box; polygons and lines centre it on the path.
    enum class Part : uint8_t { Fill, Outline };

    struct Shape {
        DrawOp op = DrawOp::Rect;
        Part part = Part::Fill;
        Vector2 offset;               // where the box's corner lies (Rect, RoundRect, Ellipse)
        Vector2 size;                 // box size
        float radius = 0;             // RoundRect corner radius
        float width = 0;              // outline or line width
        bool closed = true;           // Polyline
        std::vector<Vector2> points;  // Polygon, Polyline
    };

    struct Mask {
        int width = 0, height = 0;
        Vector2 origin;                 // the pixel position of the shape's (0, 0) inside the mask
        std::vector<uint8_t> coverage;  // row by row
    };

    // Empty pixels around the shape, so the anti-aliased edge and linear filtering have room.
    static constexpr int kMargin = 2;

    static Mask Rasterise(const Shape& shape);
    // The same into `mask`, whose buffer is reused.
    static void RasteriseInto(const Shape& shape, Mask& mask);
    // The mask's size and origin alone, as RasteriseInto sets them (its coverage is left as it is).
    static void MeasureInto(const Shape& shape, Mask& mask);
    // The shape's bounding box in its own pixels (lines and centred outlines reach past their points).
    static DrawRect Bounds(const Shape& shape);
    // How much of the pixel centred at `p` the shape's part covers (0-1), as the mask holds it.
    static float CoverageAt(const Shape& shape, Vector2 p);
    // Signed distance in pixels from `p` to the edge of the shape's filled area (negative inside).
    static float SignedDistance(const Shape& shape, Vector2 p);
};

}  // namespace engine
