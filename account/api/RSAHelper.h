#pragma once
#include <string>
#include <string_view>

namespace UserLogin {

// RSA public-key encryption for the sealed envelope.
class RSAHelper {
  public:
    // PKCS#1 v1.5 (not OAEP) encryption of the text's UTF-8 bytes under a public key in the XML key-value
    // form (Modulus, Exponent), as standard Base64; "" when the key cannot be read (logged).
    static std::string Encrypt(std::string_view text, std::string_view xmlPublicKey);
};

}  // namespace UserLogin
