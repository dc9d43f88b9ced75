/*
 * Gathers the deployment keys from two places: the JSON settings and a PEM file in the keys
 * directory. Load checks the settings first, then reads the PEM, and stops at the first problem
 * with a message naming the file and, where one is at fault, the member. The caller gets a
 * complete set of keys or none.
 */
#include "server/DeploymentKeys.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {
namespace {

// Opened in binary mode so the bytes arrive unchanged. An empty file gives an empty text, not a
// failure, so Load checks the PEM for emptiness itself.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<DeploymentKeys> DeploymentKeys::Load(const std::string& configPath, const std::string& keysDir,
                                                   std::string& error) {
    auto text = ReadWhole(configPath);
    if (!text) {
        error = "cannot read the deployment settings \"" + configPath + "\"";
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    // Malformed JSON is parsed to a discarded value without an exception, so it ends here too,
    // with the same message as a missing "account".
    if (!doc.is_object() || !doc.contains("account") || !doc["account"].is_object()) {
        error = "\"" + configPath + "\" has no \"account\" object";
        return std::nullopt;
    }
    const auto& account = doc["account"];
    DeploymentKeys keys;
    // Each row pairs a member's name with its destination and required length, where 0 accepts any
    // length but not an empty text. The two 16s are the sizes of an AES-128 key and an AES block.
    for (auto [name, target, size] : {std::tuple{"SIGN_KEY", &keys.signKey, std::size_t{0}},
                                      std::tuple{"AES_KEY", &keys.aesKey, std::size_t{16}},
                                      std::tuple{"AES_INITVECTOR", &keys.aesIv, std::size_t{16}}}) {
        if (!account.contains(name) || !account[name].is_string() ||
            account[name].get<std::string>().empty()) {
            error = "\"" + configPath + "\": account." + name + " is missing or not a text";
            return std::nullopt;
        }
        *target = account[name].get<std::string>();
        if (size != 0 && target->size() != size) {
            error = "\"" + configPath + "\": account." + name + " must be " + std::to_string(size) +
                    " characters";
            return std::nullopt;
        }
    }
    if (!account.contains("product_id") || !account["product_id"].is_number_integer()) {
        error = "\"" + configPath + "\": account.product_id is missing or not an integer";
        return std::nullopt;
    }
    keys.productId = account["product_id"].get<std::int64_t>();
    std::string pemPath = (std::filesystem::path(keysDir) / kPrivateKeyFile).string();
    auto pem = ReadWhole(pemPath);
    // Only presence is checked; the PEM text is passed on without being parsed.
    if (!pem || pem->empty()) {
        error = "cannot read the RSA private key \"" + pemPath + "\"";
        return std::nullopt;
    }
    keys.privateKeyPem = *pem;
    return keys;
}

}  // namespace server
