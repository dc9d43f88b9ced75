#pragma once
#include "engine/core/Component.h"

namespace app {

// Demo: wires the UI-package dialog shown by the UIPanel on its object: "nextBtn" switches the
// controller "page", "shakeBtn" plays the transition "shake", the name input fills the welcome
// text's template variable "player", and the dialog pops in with "pop". Clicks tick the object's sound.
class DemoFuiDialog : public engine::Component {
  public:
    void Start() override;
};

}  // namespace app
