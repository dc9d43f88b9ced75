#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool Text::HitTest(Vector2 p) const {
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

Vector2 Text::preferredSize() const {
    auto* rect = GetComponent<UIRect>();
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.wrap = wrap;
    return DrawList::MeasureText(text, style, rect && wrap ? rect->size().x : 0);
}

void Text::Draw(DrawList& list) {
    auto* rect = GetComponent<UIRect>();
    if (!rect || text.empty()) return;
    if (ownerPath_.empty()) ownerPath_ = transform()->Path();
    DrawRect box = rect->WorldRect();
    // A scaled parent (a popping panel) scales the letters with the box.
    Vector2 unscaled = rect->size();
    float scale = unscaled.y > 0 ? box.h / unscaled.y : (unscaled.x > 0 ? box.w / unscaled.x : 1.0f);
    TextStyle style;
    style.fontSize = fontSize * scale;
    style.outlineWidth = outlineWidth * scale;
    style.color = color;
    style.align = alignment;
    style.outlineColor = outlineColor;
    style.bold = bold;
    style.wrap = wrap;
    list.SetSpace(DrawSpace::UI);
    list.SetOwner(ownerPath_);
    list.Text(text, box, style);
}

}  // namespace engine
