#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIInput.h"

namespace engine {

// A label over the element's rect, in design units. Words wrap at the rect's width unless wrap is
// off; text that does not fit is drawn beyond the rect, unless best fit is on: then the text is one line
// whose letters shrink (down to half the font size) until it fits the rect's width, so a longer
// translation of a button's label stays inside the button.
class Text : public Component, public Drawable, public UIPointerTarget {
  public:
    std::string text;
    float fontSize = 32;
    Color color = Color::white();
    TextAlign alignment = TextAlign::UpperLeft;
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    bool bold = false;
    bool wrap = true;
    bool raycastTarget = false;
    bool bestFit = false;

    void Draw(DrawList& list) override;
    bool HitTest(Vector2 designPoint) const override;
    bool BlocksPointer() const override { return raycastTarget; }
    uint32_t HandledEvents() const override { return kPointerNone; }
    // The size the text takes at its font size, wrapped at the rect width.
    Vector2 preferredSize() const;

  private:
    // The font size the text is drawn at: fontSize, or less when best fit shrinks it.
    float FittedFontSize(float rectWidth);

    std::string ownerPath_;
    std::string fittedText_;
    float fittedFor_[2] = {0, 0};  // the font size and rect width fittedSize_ was found for
    float fittedSize_ = 0;
};

}  // namespace engine
