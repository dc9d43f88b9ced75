#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Which coordinate system a draw call is given in. World: world units through the main camera, y up.
// UI: design units of the 1920x1080 design screen, origin top-left, y down. UI is always drawn above World.
enum class DrawSpace : uint8_t { World, UI };

// Horizontal and vertical placement of text inside its box.
enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A rectangle in the coordinates of its space: (x, y) is the corner with the smallest coordinates
// (top-left in UI space, bottom-left in world space).
struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const DrawRect&) const = default;
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The overlap of two rectangles; an empty overlap has zero width or height.
    static DrawRect Intersect(const DrawRect& a, const DrawRect& b);
};

// A 2D affine map (rotation, scale, offset) applied to the points of a draw call before its space's
// own mapping. p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map applied after `inner`.
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space (clockwise on screen in the y-down UI space).
    static Affine2D Rotate(float degrees);
    // Translate(pos) * Rotate(deg) * Scale(scale): the usual object transform.
    static Affine2D TRS(Vector2 pos, float degrees, Vector2 scale);
};

// The sort key of a draw call. Calls are drawn by space (World first), then layer, then order, then
// in the order they were submitted. World sprites use their sorting layer index and sorting order;
// UI canvases use the canvas sort order as layer and submission order inside it.
struct DrawKey {
    int layer = 0;
    int order = 0;
};

// Text appearance for DrawList::Text and measuring.
struct TextStyle {
    float fontSize = 32;  // in the units of the space (design units for UI, world units for World)
    Color color = Color::white();
    TextAlign align = TextAlign::UpperLeft;
    float outlineWidth = 0;  // in the units of the space; 0 = no outline
    Color outlineColor = Color::black();
    bool wrap = false;  // wrap words at the box width
    bool bold = false;
};

// What kind of primitive a command is.
enum class DrawOp : uint8_t { Rect, RoundRect, Ellipse, Polygon, Polyline, Text, Image };

// One recorded draw call. Shape data is in the command's local coordinates; `transform` maps them into
// the space. Kept plain so back-ends and tests can read it.
struct DrawCommand {
    DrawOp op = DrawOp::Rect;
    DrawSpace space = DrawSpace::UI;
    DrawKey key;
    uint32_t sequence = 0;  // submission order, the last sort criterion
    Color color;            // fill colour (or line/text/tint colour), alpha included
    Color outlineColor = Color::clear();
    float outlineWidth = 0;       // 0: no outline
    bool filled = true;           // false: outline only
    DrawRect rect;                // Rect, RoundRect, Ellipse bounds; Text box; Image destination
    float radius = 0;             // RoundRect corner radius
    float lineWidth = 1;          // Polyline
    bool closed = false;          // Polyline: join the last point to the first
    std::vector<Vector2> points;  // Polygon, Polyline
    std::string text;      // Text: the UTF-8 string; Image: the file path (resource-relative or absolute)
    TextStyle textStyle;   // Text
    bool flipX = false;    // Image
    bool hasClip = false;  // clip rectangle active (in the space's coordinates, untransformed)
    DrawRect clip;
    Affine2D transform;
    std::string owner;  // object path for error messages (missing image / font)
};

// The immediate drawing API: components append calls during the render pass; the render module sorts
// them by key and hands them to the back-end (SDL, or the null back-end that only counts them).
// All calls take colours with alpha; nothing is drawn when alpha is 0.
class DrawList {
  public:
    // --- state applied to the calls that follow ---
    void SetSpace(DrawSpace space) { space_ = space; }
    DrawSpace space() const { return space_; }
    void SetKey(DrawKey key) { key_ = key; }
    DrawKey key() const { return key_; }
    // The object path named in error messages of the following calls.
    void SetOwner(std::string owner) { owner_ = std::move(owner); }
    // Clip rectangles are given in the space's coordinates (not transformed) and nest by intersection.
    // With `replace` the rectangle is used as it is (a drop-down list drawn over its scroll view).
    void PushClip(DrawRect rect, bool replace = false);
    void PopClip();
    // Transforms nest: the pushed map applies inside the current one.
    void PushTransform(const Affine2D& t);
    void PopTransform();
    const Affine2D& transform() const { return transform_; }
    // Multiplies the alpha of every following call (for fading a whole panel); nests multiplicatively.
    void PushAlpha(float alpha);
    void PopAlpha();

    // --- primitives ---
    void FillRect(DrawRect r, Color color);
    void StrokeRect(DrawRect r, Color color, float width);
    void FillRoundRect(DrawRect r, float radius, Color color);
    void FillEllipse(DrawRect bounds, Color color);
    void StrokeEllipse(DrawRect bounds, Color color, float width);
    void FillCircle(Vector2 center, float radius, Color color);
    // A simple polygon (convex or concave, not self-intersecting).
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    void StrokePolygon(const std::vector<Vector2>& points, Color color, float width);
    void Line(Vector2 from, Vector2 to, Color color, float width);
    void Polyline(const std::vector<Vector2>& points, Color color, float width, bool closed = false);
    // Text placed in `box` by the style's alignment (the box may have zero size: it is then the anchor
    // point).
    void Text(std::string_view text, DrawRect box, const TextStyle& style);
    // A PNG image stretched over `rect`, multiplied by `tint`. A missing file logs one error naming the
    // file and the owner, and draws a magenta box instead.
    void Image(std::string_view path, DrawRect rect, Color tint = Color::white(), bool flipX = false);
    // A shape with fill and outline in one call (sprite renderers and UI images use it).
    void Shape(DrawOp op, DrawRect r, float radius, const std::vector<Vector2>& points, Color fill,
               Color outline, float outlineWidth);

    // Size of `text` in the units of the style (fontSize units), single line unless wrap and maxWidth > 0.
    // Works headless: the font is loaded without a display; with no font an estimate is returned.
    static Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);

    // --- for the render module and back-ends ---
    // The commands of the frame: in submission order, or in drawing order once sorted.
    class CommandView {
      public:
        class Iterator {
          public:
            Iterator(const DrawCommand* base, const uint32_t* order, size_t at)
                : base_(base), order_(order), at_(at) {}
            const DrawCommand& operator*() const { return order_ ? base_[order_[at_]] : base_[at_]; }
            const DrawCommand* operator->() const { return &**this; }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

          private:
            const DrawCommand* base_;
            const uint32_t* order_;
            size_t at_;
        };
        CommandView(const DrawCommand* base, const uint32_t* order, size_t count)
            : base_(base), order_(order), count_(count) {}
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const DrawCommand& operator[](size_t i) const { return order_ ? base_[order_[i]] : base_[i]; }
        const DrawCommand& front() const { return (*this)[0]; }
        const DrawCommand& back() const { return (*this)[count_ - 1]; }
        Iterator begin() const { return {base_, order_, 0}; }
        Iterator end() const { return {base_, order_, count_}; }

      private:
        const DrawCommand* base_;
        const uint32_t* order_;
        size_t count_;
    };
    CommandView commands() const { return {commands_.data(), sorted_ ? order_.data() : nullptr, count_}; }
    // Stable order: space, layer, order, submission. Only an order of indices is worked out: the
    // commands themselves stay where they were recorded.
    void Sort();
    void Clear();
    size_t size() const { return count_; }

  private:
    DrawCommand& Add(DrawOp op, Color color);

    // Commands are kept from frame to frame and reused, so their texts and point lists keep their
    // memory: only the first `count_` belong to this frame.
    std::vector<DrawCommand> commands_;
    size_t count_ = 0;
    std::vector<uint32_t> order_;  // the drawing order, once sorted
    bool sorted_ = false;
    DrawSpace space_ = DrawSpace::UI;
    DrawKey key_;
    std::string owner_;
    std::vector<DrawRect> clips_;
    std::vector<Affine2D> transforms_;
    Affine2D transform_;
    std::vector<float> alphas_;
    float alpha_ = 1;
    uint32_t sequence_ = 0;
};

// Anything that draws itself into the frame. Components that implement it are found by the render
// module on active objects every frame (enabled components only), in hierarchy order; other drawers
// (the UI package system's roots) register with RenderModule::AddDrawable.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace engine
