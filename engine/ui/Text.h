#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIInput.h"

namespace engine {

// A label over the element's rect, in design units. Words wrap at the rect's width unless wrap is
// off; text that does not fit is drawn beyond the rect (no best fit).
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

    void Draw(DrawList& list) override;
    bool HitTest(Vector2 designPoint) const override;
    bool BlocksPointer() const override { return raycastTarget; }
    uint32_t HandledEvents() const override { return kPointerNone; }
    // The size the text takes at its font size, wrapped at the rect width.
    Vector2 preferredSize() const;

  private:
    std::string ownerPath_;
};

}  // namespace engine
