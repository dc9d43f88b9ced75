/*
 * Draws a string inside the object's UIRect, scaling font and outline along with the rect. With
 * best fit, the font size is searched for by measuring the text, and the result is kept until the
 * text, font size or rect width differs.
 */
#include "engine/ui/Text.h"

#include <algorithm>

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
    // The rect's width is passed only when wrapping; without a rect or wrapping, 0 is passed
    // instead.
    return DrawList::MeasureText(text, style, rect && wrap ? rect->size().x : 0);
}

float Text::FittedFontSize(float rectWidth) {
    if (!bestFit || rectWidth <= 0) return fontSize;
    if (text != fittedText_ || fontSize != fittedFor_[0] || rectWidth != fittedFor_[1]) {
        // Letters do not scale exactly with the size (whole pixels, hinting): start from the ratio,
        // then step down until the line fits.
        TextStyle style;
        style.bold = bold;
        auto widthAt = [&](float size) {
            style.fontSize = size;
            return DrawList::MeasureText(text, style, 0).x;
        };
        const float smallest = fontSize * 0.5f;
        float size = fontSize;
        // At size 40, a 250-wide line in a 200-wide rect starts from 40 * 200 / 250 = 32, then
        // drops by 1 while still too wide. It stops at 20, half the font size, even if the line
        // still overflows.
        if (float width = widthAt(size); width > rectWidth)
            size = std::max(fontSize * rectWidth / width, smallest);
        while (size > smallest && widthAt(size) > rectWidth) size = std::max(size - 1, smallest);
        fittedSize_ = size;
        fittedText_ = text;
        fittedFor_[0] = fontSize;
        fittedFor_[1] = rectWidth;
    }
    return fittedSize_;
}

void Text::Draw(DrawList& list) {
    auto* rect = GetComponent<UIRect>();
    if (!rect || text.empty()) return;
    if (ownerPath_.empty()) ownerPath_ = transform()->Path();
    DrawRect box = rect->WorldRect();
    // A scaled parent (a popping panel) scales the letters with the box.
    Vector2 unscaled = rect->size();
    // Height decides the scale, and width is used only when the height is zero: a 50-high rect
    // drawn 60 high gives 1.2.
    float scale = unscaled.y > 0 ? box.h / unscaled.y : (unscaled.x > 0 ? box.w / unscaled.x : 1.0f);
    TextStyle style;
    // Fitting against the unscaled width keeps the stored size valid while a parent's scale is
    // animating.
    style.fontSize = FittedFontSize(unscaled.x) * scale;
    style.outlineWidth = outlineWidth * scale;
    style.color = color;
    style.align = alignment;
    style.outlineColor = outlineColor;
    style.bold = bold;
    style.wrap = wrap && !bestFit;
    list.SetSpace(DrawSpace::UI);
    list.SetOwner(ownerPath_);
    list.Text(text, box, style);
}

}  // namespace engine
