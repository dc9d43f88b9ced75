#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/fui/GComponent.h"

namespace engine::fui {

// Shows a component of a UI package while its scene object is active: built on Awake from
// `packageName`/`componentName`, placed on the root's normal layer at `position` (root units,
// top-left corner; centred on the root when `center` is set), hidden while the object is inactive
// and disposed with it.
class UIPanel : public Component {
  public:
    std::string packageName;
    std::string componentName;
    Vector2 position;
    bool center = true;
    int sortingOrder = 0;

    // The shown component, or nullptr when the package or item is missing.
    GComponent* ui() const { return ui_ ? ui_->asCom() : nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    GObjectPtr ui_;
};

}  // namespace engine::fui
