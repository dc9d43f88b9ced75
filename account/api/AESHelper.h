#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace UserLogin {

// AES-CBC with PKCS#7 padding over text: the key and IV are the UTF-8 bytes of their texts (16 characters
// give AES-128), ciphertext travels as standard Base64, plaintext as UTF-8.
class AESHelper {
  public:
    static constexpr const char* IvAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // With the deployment's AES_KEY.
    static std::string Encrypt(std::string_view text, std::string_view iv);
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view iv);
    // "" when the key or IV has the wrong length (logged).
    static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
    // Nothing for text that is not Base64, a wrong key, IV or padding.
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view key,
                                              std::string_view iv);

    // keyLength characters drawn uniformly from IvAlphabet with the operating system's secure random
    // source: the IV wraps the payload key of a sealed request, so it must not be predictable.
    static std::string GenerateIV(int keyLength);
};

}  // namespace UserLogin
