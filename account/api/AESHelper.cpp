/*
 * Encrypts and decrypts text with AES-CBC and carries the ciphertext as Base64, so it fits in a
 * JSON member. The forms without a key look up the deployment's key and hand over to the forms
 * that take one. Encryption reports failure as an empty string, decryption as an empty optional,
 * so callers must check the two differently.
 */
#include "account/api/AESHelper.h"

#include <cstring>

#include "account/api/AccountKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

namespace UserLogin {

using engine::Crypto;

std::string AESHelper::Encrypt(std::string_view text, std::string_view iv) {
    return Encrypt(text, AccountKeys::Get().AES_KEY, iv);
}

std::optional<std::string> AESHelper::Decrypt(std::string_view text, std::string_view iv) {
    return Decrypt(text, AccountKeys::Get().AES_KEY, iv);
}

std::string AESHelper::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    std::optional<std::string> cipher = Crypto::AesCbcEncrypt(key, iv, text);
    if (!cipher) {
        engine::Log::Error("AESHelper: cannot encrypt (the key must have 16, 24 or 32 bytes and the IV 16)");
        return "";
    }
    return Crypto::Base64Encode(*cipher);
}

std::optional<std::string> AESHelper::Decrypt(std::string_view text, std::string_view key,
                                              std::string_view iv) {
    std::optional<std::string> cipher = Crypto::Base64Decode(text);
    if (!cipher) return std::nullopt;
    return Crypto::AesCbcDecrypt(key, iv, *cipher);
}

std::string AESHelper::GenerateIV(int keyLength) {
    // With 62 characters, 256 % 62 is 8 and the limit is 248: byte 247 picks index 61, the last
    // one, while byte 250 is dropped. Keeping 248 to 255 would favour the first eight characters.
    static const std::size_t alphabetSize = std::strlen(IvAlphabet);
    // Bytes at or above the largest multiple of the alphabet size are drawn again, so every character is
    // equally likely.
    const unsigned limit = 256 - 256 % alphabetSize;
    std::string iv;
    while (static_cast<int>(iv.size()) < keyLength) {
        // Twice the needed bytes are drawn so that dropped ones rarely force another round. A
        // length of zero or less never gets here and yields "".
        std::optional<std::string> bytes = Crypto::RandomBytes(static_cast<std::size_t>(keyLength) * 2);
        if (!bytes) {
            engine::Log::Error("AESHelper: the secure random source failed; no IV");
            return "";
        }
        for (char byte : *bytes) {
            unsigned value = static_cast<unsigned char>(byte);
            if (value >= limit) continue;
            iv += IvAlphabet[value % alphabetSize];
            if (static_cast<int>(iv.size()) == keyLength) break;
        }
    }
    return iv;
}

}  // namespace UserLogin
