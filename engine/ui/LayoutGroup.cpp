/*
 * Walks the children in hierarchy order, filling rows left to right, and rewrites each one's
 * anchors, size and position. The tallest cell of a row decides where the next row starts, and the
 * last row's bottom gives the group's own height.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

void LayoutGroup::Apply() {
    auto* own = GetComponent<UIRect>();
    if (!own) return;
    int cols = std::max(columns, 1);
    Transform* t = transform();
    int index = 0;
    float y = padding.y, rowHeight = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf() || child->IsDestroying()) continue;
        auto* rect = child->GetComponent<UIRect>();
        if (!rect) continue;
        Vector2 size = rect->size();
        Vector2 cell{cellSize.x > 0 ? cellSize.x : size.x, cellSize.y > 0 ? cellSize.y : size.y};
        int col = index % cols;
        // index counts placed children only, so a skipped child leaves no gap.
        if (col == 0 && index > 0) {
            y += rowHeight + spacing.y;
            rowHeight = 0;
        }
        float x = padding.x + col * (cell.x + spacing.x);
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = cell;
        rect->anchoredPosition = {x + cell.x * rect->pivot.x, y + cell.y * rect->pivot.y};
        rowHeight = std::max(rowHeight, cell.y);
        ++index;
    }
    if (fitContent) {
        // Three 40-high children with default settings start at 10, 60 and 110, giving 110 + 40 +
        // 10 = 160.
        float height = index > 0 ? y + rowHeight + padding.y : 2 * padding.y;
        own->SetSizeWithCurrentAnchors({own->size().x, height});
    }
}

}  // namespace engine
