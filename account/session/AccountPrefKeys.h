#pragma once

namespace UserLogin {

// The preference keys of the account layer: the remembered login, the account slots, the currency
// country and the credited web-payment orders. Keys kept
// through the account-keyed store carry the account's suffix, so they are registered as families.
class AccountPrefKeys {
  public:
    // Adds them to engine::PrefKeyRegistry.
    static void Register();
};

}  // namespace UserLogin
