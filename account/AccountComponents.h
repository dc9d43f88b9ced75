#pragma once

namespace UserLogin {

// Registers the account layer's scene components ("UserLoginObj", "DialogMask", "ToProtocol") with the
// content loader and installs the layer's services (dialog hooks, currency country, account-keyed stores).
void RegisterAccountComponents();
// Only the component types (registering again replaces them in place).
void RegisterAccountComponentTypes();
// Keeps the framework's A/B core configuration ("AbGameCoreData", "PlayCoreDataVersion") per account.
void InstallAccountKeyedCoreStore();

}  // namespace UserLogin
