#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

// On an editor row's floor-count drop-down: when its value changes, the row's floor and weapon drop-downs
// of slots up to the value show and the others hide.
class DrapDoun : public engine::Component {
  public:
    void Start() override;
    // Shows slots 0 to `value` of the row's "PanelTower" and "PanelWepon".
    void DegerDegisti(int value);

    // The same for any row (its child 1 "PanelTower" and child 2 "PanelWepon").
    static void SlotlariGoster(engine::GameObject* row, int value);
};
