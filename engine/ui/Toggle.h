#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIInput.h"

namespace engine {

class GameObject;

// An on/off switch: a click flips isOn; the graphic object (a check mark) is shown while on.
class Toggle : public Component, public UIPointerTarget {
  public:
    bool isOn = false;
    bool interactable = true;
    Ref<GameObject> graphic;
    UIEvent<bool> onValueChanged;

    // Sets the state and runs onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void LateUpdate() override;
    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override { return kPointerClick; }
    bool Interactable() const override { return interactable; }
    void OnPointerClick(PointerEventData& e) override;

  private:
    void ShowGraphic();
};

}  // namespace engine
