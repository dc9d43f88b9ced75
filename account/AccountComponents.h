#pragma once

namespace UserLogin {

// Registers the account layer's scene components ("UserLoginObj") with the content loader and, first, the
// SDK layer's; calling it again does nothing.
void RegisterAccountComponents();

// Makes the account and payment clients show the real dialogs and amounts in the device's currency: the
// game's, not a test's, so it stands apart from the registration.
void InstallAccountHooks();

}  // namespace UserLogin
