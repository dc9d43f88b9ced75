#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/DeploymentKeys.h"

namespace server {

// Reads the two request envelopes the clients post and writes the answer shape they decode.
//   plain:  {"requestData": {payload}, "request_data": "", "sign": "", "timestamp": 0}
//   sealed: {"request_data": Base64(AES-CBC(payload JSON, AES key, iv)), "requestData": "", ...} with the
//   headers
//           s-encode-v1 = "s0514", s-encode-rsa = Base64(RSA(iv)), s-encode-timestamp = stamp and
//           s-encode-sign = MD5 hex of SIGN_KEY + request_data + SIGN_KEY + stamp + SIGN_KEY.
class EnvelopeCodec {
  public:
    static constexpr const char* kEncodeVersion = "s0514";

    // The four sealing headers as received ("" when absent).
    struct SealHeaders {
        std::string version;
        std::string rsa;
        std::string sign;
        std::string timestamp;
        bool Any() const { return !version.empty() || !rsa.empty() || !sign.empty() || !timestamp.empty(); }
    };

    // A decoded request: the payload object, or the result code and message to answer instead.
    struct Decoded {
        std::optional<nlohmann::json> payload;
        bool sealed = false;
        int code = 0;
        std::string message;
    };

    explicit EnvelopeCodec(const DeploymentKeys& keys) : keys_(keys) {}

    Decoded Decode(std::string_view body, const SealHeaders& headers) const;

    // The answer every endpoint gives: {code, message, description, timestamp, data}.
    static nlohmann::json Answer(int code, std::string_view message, nlohmann::json data,
                                 std::int64_t timestampMs, std::string_view description = "");
    // Response data in its encrypted form: Base64 of AES-CBC over the JSON text with the AES key and response
    // IV.
    std::optional<std::string> EncryptData(const nlohmann::json& data) const;

    // Upper-case MD5 hex of SIGN_KEY + cipher + SIGN_KEY + stamp + SIGN_KEY, hashed as ASCII with every
    // non-ASCII character as "?".
    static std::string Signature(std::string_view signKey, std::string_view cipher, std::string_view stamp);
    // The text as ASCII: each UTF-8 encoded character beyond ASCII (or stray byte) becomes one "?".
    static std::string AsciiFolded(std::string_view text);

  private:
    Decoded DecodePlain(const nlohmann::json& envelope) const;
    Decoded DecodeSealed(const nlohmann::json& envelope, const SealHeaders& headers) const;
    Decoded CheckProduct(nlohmann::json payload, bool sealed) const;

    const DeploymentKeys& keys_;
};

}  // namespace server
