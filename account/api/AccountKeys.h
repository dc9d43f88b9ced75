#pragma once
#include <cstdint>
#include <string>

namespace UserLogin {

// The keys of the account and reward API, from the "account" member of the deployment settings: the
// signing key and RSA public key of the sealed envelope, the AES key and response IV, and the product
// number of every plain envelope. None of them is a literal in code.
struct AccountKeys {
    std::string SIGN_KEY;
    std::string PUBLIC_KEY_RSA_XML;
    std::string AES_KEY;
    std::string AES_INITVECTOR;
    int64_t productId = 0;

    // The keys of the deployment in force, read once (missing members are reported once and stay empty).
    static const AccountKeys& Get();
    // Replaces the keys (for tools and tests); nothing restores the deployment's values but Reload.
    static void Set(AccountKeys keys);
    // Forgets the keys so the next Get reads the deployment settings again.
    static void Reload();
};

}  // namespace UserLogin
