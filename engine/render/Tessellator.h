#pragma once
#include <SDL2/SDL_pixels.h>

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

// Turns shapes into triangles. Contours are made in the shape's own coordinates; filling and stroking
// happen in pixels, where a one-pixel alpha fringe along every edge gives smooth (anti-aliased) edges.
class Tessellator {
  public:
    static std::vector<Vector2> RectContour(const DrawRect& r);
    static std::vector<Vector2> EllipseContour(const DrawRect& r, int segments);
    static std::vector<Vector2> RoundRectContour(const DrawRect& r, float radius, int segmentsPerCorner);
    // Segments for a curve of this radius in pixels: smooth at the size it is drawn, cheap when small.
    static int SegmentsForRadius(float radiusPixels);

    // Fills a simple polygon (any winding, convex or not).
    static void Fill(const std::vector<Vector2>& points, SDL_Color color, bool antialias, Mesh& out);
    // Strokes a path of `width` pixels centred on it.
    static void Stroke(const std::vector<Vector2>& points, bool closed, float width, SDL_Color color,
                       bool antialias, Mesh& out);
    // A textured quad; corners in order top-left, top-right, bottom-right, bottom-left of the texture.
    static void TexturedQuad(const Vector2 corners[4], SDL_Color color, bool flipX, Mesh& out);

    // Triangle indices of a simple polygon by ear clipping (a fan when it is convex).
    static std::vector<int> Triangulate(const std::vector<Vector2>& points);
    static float SignedArea(const std::vector<Vector2>& points);
    // Drops consecutive points closer than a hundredth of a pixel (and a closing duplicate).
    static std::vector<Vector2> Clean(const std::vector<Vector2>& points, bool closed);
};

}  // namespace engine
