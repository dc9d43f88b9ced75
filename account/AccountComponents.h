#pragma once

namespace UserLogin {

// Registers the account layer's scene components ("UserLoginObj", "DialogMask", "ToProtocol") with the
// content loader and, first, the SDK layer's; calling it again does nothing.
void RegisterAccountComponents();
// Keeps the framework's A/B core configuration ("AbGameCoreData", "PlayCoreDataVersion") per account.
void InstallAccountKeyedCoreStore();

// Makes the account and payment clients show the real dialogs and amounts in the device's currency, and keeps
// the A/B core configuration per account: the game's, not a test's, so it stands apart from the registration.
void InstallAccountHooks();

}  // namespace UserLogin
