#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Lays the active children out in rows from the top-left (a list with one column, a grid with more)
// and, with fitContent, makes its own height fit them, so a scroll view's content grows with its items.
// Children keep their pivots; their anchors are set to the top-left corner.
class LayoutGroup : public Component {
  public:
    int columns = 1;
    Vector2 cellSize{0, 0};  // 0 in an axis: the child's own size in that axis
    Vector2 spacing{0, 10};
    Vector2 padding{10, 10};  // left/right and top/bottom
    bool fitContent = true;

    // Places the children now (done every LateUpdate; scroll views call it before they measure).
    void Apply();
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
