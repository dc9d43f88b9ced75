/*
 * Encrypts text under an RSA public key and returns the raw cipher bytes as Base64; an empty
 * result marks a failed encryption, so callers must test for it.
 */
#include "account/api/RSAHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

namespace UserLogin {

std::string RSAHelper::Encrypt(std::string_view text, std::string_view xmlPublicKey) {
    auto cipher = engine::Crypto::RsaPkcs1EncryptWithXmlKey(xmlPublicKey, text);
    if (!cipher) {
        engine::Log::Error("RSAHelper: cannot encrypt under the configured public key");
        return "";
    }
    return engine::Crypto::Base64Encode(*cipher);
}

}  // namespace UserLogin
