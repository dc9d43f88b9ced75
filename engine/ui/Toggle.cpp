/*
 * Keeps a flag and the active state of a graphic object in step. Clicks go through SetIsOn, and
 * LateUpdate brings the graphic in line again each frame.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Toggle::Awake() {
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    ShowGraphic();
    // Runs last, so listeners find isOn and the graphic already updated.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

// isOn may be written directly by code; the check mark follows.
void Toggle::LateUpdate() {
    ShowGraphic();
}

bool Toggle::HitTest(Vector2 p) const {
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

void Toggle::OnPointerClick(PointerEventData&) {
    SetIsOn(!isOn);
}

}  // namespace engine
