/*
 * Loads the account API's keys from the deployment settings on first demand and keeps one
 * process-wide copy. Get fills the shared cache through Read, Set overwrites it and Reload empties
 * it, so once keys are cached, changed settings show only after Reload.
 */
#include "account/api/AccountKeys.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "sdk/bridge/DeploymentConfig.h"

namespace UserLogin {
namespace {

std::optional<AccountKeys>& Cache() {
    static std::optional<AccountKeys> keys;
    return keys;
}

// A member that is missing or not a text, such as a number, gives "" and an error line, and
// loading goes on with the remaining keys.
std::string TextMember(const nlohmann::ordered_json& section, const char* name) {
    auto it = section.find(name);
    if (it != section.end() && it->is_string()) return it->get<std::string>();
    engine::Log::Error(std::string("AccountKeys: the deployment's \"account\" settings have no text \"") +
                       name + "\"; requests that need it will fail");
    return "";
}

AccountKeys Read() {
    const nlohmann::ordered_json& section = sdk::bridge::DeploymentConfig::Section("account");
    AccountKeys keys;
    keys.SIGN_KEY = TextMember(section, "SIGN_KEY");
    keys.PUBLIC_KEY_RSA_XML = TextMember(section, "PUBLIC_KEY_RSA_XML");
    keys.AES_KEY = TextMember(section, "AES_KEY");
    keys.AES_INITVECTOR = TextMember(section, "AES_INITVECTOR");
    auto product = section.find("product_id");
    // A number written as text is refused here, and productId then stays 0.
    const std::optional<int64_t> productId = product != section.end() && product->is_number_integer()
                                                 ? engine::JsonNumber::Read<int64_t>(*product)
                                                 : std::nullopt;
    if (productId) {
        keys.productId = *productId;
    } else {
        engine::Log::Error(
            "AccountKeys: the deployment's \"account\" settings have no integer \"product_id\" a 64-bit "
            "number holds");
    }
    return keys;
}

}  // namespace

// The reference points into the cache, so it must not be used after Reload.
const AccountKeys& AccountKeys::Get() {
    if (!Cache()) Cache() = Read();
    return *Cache();
}

void AccountKeys::Set(AccountKeys keys) {
    Cache() = std::move(keys);
}

void AccountKeys::Reload() {
    Cache().reset();
}

}  // namespace UserLogin
