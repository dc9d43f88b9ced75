// Decoding of the ciphers the client reads: MainTea (bytes and Base64 text), AES-CBC with the account keys
// and with a key and IV taken from the input, and Base64. What decodes must survive encoding and decoding
// again.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "account/api/AESHelper.h"
#include "account/api/MainTea.h"
#include "engine/platform/Crypto.h"

using UserLogin::MainTea;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view input = fuzz::Text(data, size);
    const std::string_view key = input.substr(0, std::min<size_t>(16, input.size()));
    const std::string_view rest = input.substr(key.size());

    auto bytes = MainTea::Decrypt(MainTea::ToBytes(rest), key);
    if (bytes && MainTea::Decrypt(MainTea::Encrypt(*bytes, key), key) != bytes) fuzz::Fail();
    (void)MainTea::DecryptBase64StringToString(rest, key);

    if (auto decoded = engine::Crypto::Base64Decode(input)) {
        if (engine::Crypto::Base64Decode(engine::Crypto::Base64Encode(*decoded)) != decoded) fuzz::Fail();
    }
    (void)UserLogin::AESHelper::Decrypt(input, "0123456789abcdef");
    if (key.size() == 16) {
        if (auto plain = engine::Crypto::AesCbcDecrypt(key, key, rest)) {
            if (engine::Crypto::AesCbcEncrypt(key, key, *plain) != std::string(rest)) fuzz::Fail();
        }
    }
    return 0;
}
