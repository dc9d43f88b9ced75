#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"

namespace engine {

class Image;

// A clickable element: runs onClick when pressed and released over it. Its look is a tint of the
// target image (the Image on the same object unless set): normal, pressed while held, disabled
// while not interactable.
class Button : public Component, public UIPointerTarget {
  public:
    CallList onClick;
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Image> targetGraphic;

    // Runs the click as if the user clicked (when interactable).
    void Click();
    bool pressed() const { return pressed_; }
    Color CurrentTint() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override { return kPointerDown | kPointerClick; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
