#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace server {

// The account keys this server shares with the clients: the AES key and response IV, the signing key and the
// product number from the deployment settings' "account" member, and the RSA private key whose public half
// the clients use to wrap the IV of sealed envelopes.
class DeploymentKeys {
  public:
    static constexpr const char* kPrivateKeyFile = "account-rsa-private.pem";

    std::string signKey;
    std::string aesKey;
    std::string aesIv;
    std::int64_t productId = 0;
    std::string privateKeyPem;

    // Reads both files; on failure answers nothing and sets `error` to what is wrong and where.
    static std::optional<DeploymentKeys> Load(const std::string& configPath, const std::string& keysDir,
                                              std::string& error);
};

}  // namespace server
