/*
 * Records a frame's draw calls as commands and works out the order to draw them in. Each primitive
 * drops calls that would show nothing, takes a command from Add, which stamps it with the current
 * space, key, clip, transform, alpha and owner, and then fills in its own fields. State must
 * therefore be set before the call it is meant for. Sort orders the recorded commands, and Clear
 * starts the next frame with default state.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"

namespace engine {

// Rectangles that don't meet would give a negative size, hence the clamp: x 0 to 10 against x 20
// to 25 gives x = 20 and width 0.
DrawRect DrawRect::Intersect(const DrawRect& a, const DrawRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine2D Affine2D::Rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    // At 90 degrees this is about {0, 1, -1, 0}, which takes (1, 0) to (0, 1).
    return {c, s, -s, c, 0, 0};
}

Affine2D Affine2D::TRS(Vector2 pos, float degrees, Vector2 scale) {
    // The rightmost map acts first. With pos (10, 0), 90 degrees and scale 2, the point (1, 0)
    // becomes (2, 0), then (0, 2), then (10, 2).
    return Translate(pos) * Rotate(degrees) * Scale(scale);
}

void DrawList::PushClip(DrawRect rect, bool replace) {
    // Each entry already holds its intersection with those below it, so only the top one is
    // needed. A replacing clip ignores them, and popping it brings the outer clip back.
    DrawRect next = (clips_.empty() || replace) ? rect : DrawRect::Intersect(clips_.back(), rect);
    clips_.push_back(next);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::PushTransform(const Affine2D& t) {
    // The whole map is saved instead of being undone by an inverse, so a pop restores it exactly,
    // even after a scale of zero.
    transforms_.push_back(transform_);
    transform_ = transform_ * t;
}

void DrawList::PopTransform() {
    if (transforms_.empty()) return;
    transform_ = transforms_.back();
    transforms_.pop_back();
}

void DrawList::PushAlpha(float alpha) {
    // Saved, not divided out again later: a factor of 0 could not be undone. Nested pushes of 0.5
    // and 0.5 give 0.25.
    alphas_.push_back(alpha_);
    alpha_ *= std::clamp(alpha, 0.0f, 1.0f);
}

void DrawList::PopAlpha() {
    if (alphas_.empty()) return;
    alpha_ = alphas_.back();
    alphas_.pop_back();
}

// The reference holds only until the next Add, which may grow the vector and move the commands.
DrawCommand& DrawList::Add(DrawOp op, Color color) {
    // The pool grows only when this frame needs more commands than it already holds.
    if (count_ == commands_.size()) commands_.emplace_back();
    // A new command has no place in the old order, so commands() goes back to submission order
    // until the next Sort.
    sorted_ = false;
    DrawCommand& c = commands_[count_++];
    // A fresh command that keeps the memory of the strings and points it had last frame: every field
    // is set here, so nothing of last frame's command is left.
    c.op = op;
    c.space = space_;
    c.key = key_;
    c.sequence = sequence_++;
    c.color = color;
    // Only the main colour is faded here. Callers that set an outline or text colour afterwards
    // must multiply its alpha by alpha_ themselves.
    c.color.a *= alpha_;
    c.outlineColor = Color::clear();
    c.outlineWidth = 0;
    c.filled = true;
    c.rect = {};
    c.radius = 0;
    c.lineWidth = 1;
    c.closed = false;
    c.points.clear();
    c.text.clear();
    c.textStyle = {};
    c.flipX = false;
    c.hasClip = !clips_.empty();
    c.clip = c.hasClip ? clips_.back() : DrawRect{};
    c.transform = transform_;
    c.owner.assign(owner_);
    return c;
}

namespace {
bool Invisible(Color c) {
    return c.a <= 0.0f;
}
}  // namespace

void DrawList::FillRect(DrawRect r, Color color) {
    if (Invisible(color)) return;
    Add(DrawOp::Rect, color).rect = r;
}

void DrawList::StrokeRect(DrawRect r, Color color, float width) {
    if (Invisible(color) || width <= 0) return;
    // The fill is clear and the visible colour goes into the outline, so the command draws as
    // outline only.
    DrawCommand& c = Add(DrawOp::Rect, Color::clear());
    c.rect = r;
    c.filled = false;
    c.outlineColor = color;
    c.outlineColor.a *= alpha_;
    c.outlineWidth = width;
}

void DrawList::FillRoundRect(DrawRect r, float radius, Color color) {
    if (Invisible(color)) return;
    DrawCommand& c = Add(DrawOp::RoundRect, color);
    c.rect = r;
    c.radius = radius;
}

void DrawList::FillEllipse(DrawRect bounds, Color color) {
    if (Invisible(color)) return;
    Add(DrawOp::Ellipse, color).rect = bounds;
}

void DrawList::StrokeEllipse(DrawRect bounds, Color color, float width) {
    if (Invisible(color) || width <= 0) return;
    DrawCommand& c = Add(DrawOp::Ellipse, Color::clear());
    c.rect = bounds;
    c.filled = false;
    c.outlineColor = color;
    c.outlineColor.a *= alpha_;
    c.outlineWidth = width;
}

void DrawList::FillCircle(Vector2 center, float radius, Color color) {
    FillEllipse({center.x - radius, center.y - radius, radius * 2, radius * 2}, color);
}

void DrawList::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (Invisible(color) || points.size() < 3) return;
    Add(DrawOp::Polygon, color).points.assign(points.begin(), points.end());
}

void DrawList::StrokePolygon(const std::vector<Vector2>& points, Color color, float width) {
    // Recorded as a closed polyline, so the stroke colour ends up in the command's main colour and
    // the width in lineWidth, not in the outline fields.
    Polyline(points, color, width, true);
}

void DrawList::Line(Vector2 from, Vector2 to, Color color, float width) {
    Polyline({from, to}, color, width, false);
}

void DrawList::Polyline(const std::vector<Vector2>& points, Color color, float width, bool closed) {
    if (Invisible(color) || width <= 0 || points.size() < 2) return;
    DrawCommand& c = Add(DrawOp::Polyline, color);
    c.points.assign(points.begin(), points.end());
    c.lineWidth = width;
    c.closed = closed;
}

void DrawList::Text(std::string_view text, DrawRect box, const TextStyle& style) {
    // Text with an invisible fill is still recorded when its outline would show.
    if (text.empty() ||
        (Invisible(style.color) && (style.outlineWidth <= 0 || Invisible(style.outlineColor))))
        return;
    DrawCommand& c = Add(DrawOp::Text, style.color);
    c.text.assign(text);
    c.rect = box;
    c.textStyle = style;
    // The style is a copy of the caller's and carries colours of its own, so both are faded here
    // to agree with the command's colour.
    c.textStyle.color.a *= alpha_;
    c.textStyle.outlineColor.a *= alpha_;
}

void DrawList::Image(std::string_view path, DrawRect rect, Color tint, bool flipX) {
    if (Invisible(tint)) return;
    DrawCommand& c = Add(DrawOp::Image, tint);
    c.text.assign(path);
    c.rect = rect;
    c.flipX = flipX;
}

void DrawList::Shape(DrawOp op, DrawRect r, float radius, const std::vector<Vector2>& points, Color fill,
                     Color outline, float outlineWidth) {
    // An outline needs both a width and some alpha; a shape with neither fill nor outline records
    // nothing.
    bool hasOutline = outlineWidth > 0 && !Invisible(outline);
    if (Invisible(fill) && !hasOutline) return;
    DrawCommand& c = Add(op, fill);
    c.rect = r;
    c.radius = radius;
    c.points.assign(points.begin(), points.end());
    c.filled = !Invisible(fill);
    if (hasOutline) {
        c.outlineColor = outline;
        c.outlineColor.a *= alpha_;
        c.outlineWidth = outlineWidth;
    }
    // A polyline takes its thickness from the outline width, or 1 when none is given.
    if (op == DrawOp::Polyline) c.lineWidth = outlineWidth > 0 ? outlineWidth : 1;
}

Vector2 DrawList::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    // A width of 0 asks for a single line, so maxWidth counts only for a style that wraps.
    return FontCache::Instance().Measure(text, style.fontSize, style.bold, style.wrap ? maxWidth : 0);
}

void DrawList::Sort() {
    // The first difference decides: layer 1 with order 5 comes before layer 2 with order 0.
    // Sequence numbers are unique within a frame, so no two commands tie.
    auto before = [this](uint32_t i, uint32_t j) {
        const DrawCommand &a = commands_[i], &b = commands_[j];
        if (a.space != b.space) return a.space < b.space;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        return a.sequence < b.sequence;
    };
    // The sequence makes the order total, so this is as stable as a stable sort.
    order_.resize(count_);
    // Starts from submission order, so a frame submitted in drawing order passes the check below
    // and skips the sort.
    for (uint32_t i = 0; i < count_; ++i) order_[i] = i;
    if (!std::is_sorted(order_.begin(), order_.end(), before))
        std::sort(order_.begin(), order_.end(), before);
    sorted_ = true;
}

void DrawList::Clear() {
    // Only the count is reset; the commands stay allocated for Add to reuse.
    count_ = 0;
    sorted_ = false;
    // Emptying the stacks and resetting the current values keeps a push without its pop from
    // reaching into the next frame.
    clips_.clear();
    transforms_.clear();
    transform_ = Affine2D{};
    alphas_.clear();
    alpha_ = 1;
    sequence_ = 0;
    space_ = DrawSpace::UI;
    key_ = {};
    owner_.clear();
}

}  // namespace engine
