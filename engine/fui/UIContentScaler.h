#pragma once
#include "engine/core/Component.h"

namespace engine::fui {

// The scene's UI-package content scaler: sets the root's design resolution on Awake, and again
// when ApplyChange() is called after the resolution fields were changed.
class UIContentScaler : public Component {
  public:
    int designResolutionX = 1920;
    int designResolutionY = 1080;

    void Awake() override;
    void ApplyChange();
    // The scaler of the current scene, or nullptr.
    static UIContentScaler* Find();
};

}  // namespace engine::fui
