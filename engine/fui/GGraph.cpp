/*
 * Stores a shape's kind, size and colours and turns them into at most one draw-list call. The Draw
 * methods named after shapes only set state; the output comes later, when GObject::Draw calls
 * DrawContent under the object's own transform. The shape therefore stays until a field changes.
 */
#include "engine/fui/GGraph.h"

namespace engine::fui {

void GGraph::DrawRect(float w, float h, float lineSize_, Color lineColor_, Color fillColor_) {
    shape = GraphShape::Rect;
    SetSize(w, h);
    lineSize = lineSize_;
    lineColor = lineColor_;
    fillColor = fillColor_;
}

// Leaves the outline fields alone, so an outline set by an earlier DrawRect still shows.
void GGraph::DrawRoundRect(float w, float h, float radius, Color fillColor_) {
    shape = GraphShape::RoundRect;
    SetSize(w, h);
    cornerRadius = radius;
    fillColor = fillColor_;
}

void GGraph::DrawEllipse(float w, float h, Color fillColor_) {
    shape = GraphShape::Ellipse;
    SetSize(w, h);
    fillColor = fillColor_;
}

void GGraph::DrawContent(DrawList& list) {
    // The type needs its namespace here because the DrawRect method hides it inside the class.
    engine::DrawRect box{0, 0, width_, height_};
    // A fully transparent line colour forces width 0, whatever lineSize says.
    float outline = lineColor.a > 0 ? lineSize : 0;
    switch (shape) {
        case GraphShape::Empty:
            return;
        case GraphShape::Rect:
            list.Shape(DrawOp::Rect, box, 0, {}, fillColor, lineColor, outline);
            return;
        case GraphShape::RoundRect:
            list.Shape(DrawOp::RoundRect, box, cornerRadius, {}, fillColor, lineColor, outline);
            return;
        case GraphShape::Ellipse:
            list.Shape(DrawOp::Ellipse, box, 0, {}, fillColor, lineColor, outline);
            return;
        case GraphShape::Polygon:
            // Fewer than three corners enclose no area, so nothing is drawn.
            if (points.size() >= 3)
                list.Shape(DrawOp::Polygon, box, 0, points, fillColor, lineColor, outline);
            return;
    }
}

}  // namespace engine::fui
