#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIInput.h"

namespace engine {

class UIRect;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A filled shape or picture over the element's rect, optionally only partly shown (fillAmount) for
// countdown overlays and bars. It blocks pointer input while raycastTarget is on.
class Image : public Component, public Drawable, public UIPointerTarget {
  public:
    Color color = Color::white();
    std::string shape = "rect";  // "rect", "roundrect", "circle" / "ellipse", "star" (five points)
    float cornerRadius = 0;      // roundrect, design units
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    std::string image;  // optional PNG, tinted by color
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;
    // Multiplied into color by the widget that owns the image (a button's pressed or disabled look).
    Color tint = Color::white();

    void Draw(DrawList& list) override;
    bool HitTest(Vector2 designPoint) const override;
    bool BlocksPointer() const override { return raycastTarget; }
    uint32_t HandledEvents() const override { return kPointerNone; }

    static bool ParseFillMethod(const std::string& name, FillMethod& out);
    // A five-pointed star filling `r`, one point straight up (design units, y down).
    static std::vector<Vector2> StarPolygon(const DrawRect& r);
    // The pie of a radial fill over `r` as a polygon (design units, y down).
    static std::vector<Vector2> RadialFillPolygon(const DrawRect& r, float amount, int origin, bool clockwise,
                                                  bool elliptic);

  private:
    std::string ownerPath_;
};

}  // namespace engine
