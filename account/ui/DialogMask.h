#pragma once
#include "engine/core/Component.h"

namespace UserLogin {

// A scene object that shows exactly while any dialog is open (a shade or a blocker laid under the
// dialogs): it follows the dialog manager's open and close notifications from its creation on.
class DialogMask : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Follow();
};

}  // namespace UserLogin
