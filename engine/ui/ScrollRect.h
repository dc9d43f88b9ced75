#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIInput.h"

namespace engine {

class UIRect;

// A scroll view: the content moves inside the viewport (this object's rect unless set), by dragging
// and by the mouse wheel, and never further than its edges. The vertical normalised position is 1 at
// the top and 0 at the bottom; horizontal is 0 at the left. onValueChanged receives (horizontal,
// vertical) whenever the position changes, by the user, by code or because the content grew.
class ScrollRect : public Component, public UIPointerTarget {
  public:
    Ref<UIRect> content;
    Ref<UIRect> viewport;
    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 60;  // design units per wheel step
    UIEvent<Vector2> onValueChanged;

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    Vector2 normalizedPosition();

    void Awake() override;
    void LateUpdate() override;

    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override { return kPointerDrag | kPointerScroll; }
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    UIRect* View() const;
    // Hidden extent (content larger than viewport) and current offset in design units, per axis.
    bool Measure(Vector2& hidden, Vector2& offset);
    void MoveContent(Vector2 designDelta);
    void ScrollBy(Vector2 designDelta);
    void Clamp();
    void NotifyIfChanged();

    // A view starts at the top-left, so content that grows there reports no change.
    Vector2 lastNotified_{0, 1};
};

}  // namespace engine
