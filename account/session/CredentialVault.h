#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace UserLogin {

// Keeps small secrets (the remembered password) encrypted at rest: AES-256-GCM under a random key made
// once per install and kept in the data folder, readable by the owner only (0600). A sealed value is
// bound to the name it is stored under, so it cannot be moved to another preference.
class CredentialVault {
  public:
    static constexpr const char* KeyFileName = "account-vault.key";
    static constexpr const char* Prefix = "vault1:";

    // The sealed text of `plain` for the preference `name`; "" for "" and when the vault cannot be used
    // (logged), so a secret is never stored in the clear.
    static std::string Seal(std::string_view plain, std::string_view name);
    // The secret, or nothing when the text was not sealed here under that name (logged).
    static std::optional<std::string> Open(std::string_view sealed, std::string_view name);

    static std::string KeyFile();

  private:
    static std::optional<std::string> Key();
    static std::optional<std::string> CreateKey(const std::string& path);
};

}  // namespace UserLogin
