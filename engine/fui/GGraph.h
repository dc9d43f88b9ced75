#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/fui/GObject.h"

namespace engine::fui {

enum class GraphShape { Empty, Rect, RoundRect, Ellipse, Polygon };

// A plain shape: a filled rectangle, rounded rectangle, ellipse or polygon with an optional outline.
class GGraph : public GObject {
  public:
    GraphShape shape = GraphShape::Rect;
    Color fillColor = Color::white();
    Color lineColor = Color::clear();
    float lineSize = 0;
    float cornerRadius = 0;
    // Polygon corners in local coordinates.
    std::vector<Vector2> points;

    // Makes the graph a rectangle of the given size, outline width and colours.
    void DrawRect(float w, float h, float lineSize, Color lineColor, Color fillColor);
    void DrawRoundRect(float w, float h, float radius, Color fillColor);
    void DrawEllipse(float w, float h, Color fillColor);

    Color color() const override { return fillColor; }
    void SetColor(Color color) override { fillColor = color; }
    void DrawContent(DrawList& list) override;
};

}  // namespace engine::fui
