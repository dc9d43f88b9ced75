/*
 * Turns pointer events and the interactable flag into a tint on the target image, and runs onClick
 * for clicks from the pointer or from code.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Button::Awake() {
    // An image assigned beforehand wins. With none on the object either, ApplyTint finds no image
    // and does nothing.
    if (!targetGraphic) targetGraphic = Ref<Image>(GetComponent<Image>());
    ApplyTint();
}

Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::ApplyTint() {
    if (Image* image = targetGraphic.get()) image->tint = CurrentTint();
}

// Interactable may be switched by code at any time; the look follows every frame.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnDisable() {
    // A button disabled while held comes back unpressed.
    pressed_ = false;
    ApplyTint();
}

bool Button::HitTest(Vector2 p) const {
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace engine
