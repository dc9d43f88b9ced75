#pragma once
#include "engine/core/Component.h"

namespace UserLogin {

// Opens the terms of use and the privacy centre through the SDK: a scene component whose methods buttons
// name in content, and the one place the account dialogs open them from.
class ToProtocol : public engine::Component {
  public:
    static void ToTermsUse();
    static void ToPrivacyCenter();
    // The forms content calls (a persistent call names a member method).
    void OpenTermsUse() { ToTermsUse(); }
    void OpenPrivacyCenter() { ToPrivacyCenter(); }
};

}  // namespace UserLogin
