/*
 * Parses the SDK's configuration document once and serves the API clients from that kept record,
 * which a caller can replace or clear.
 */
#include "account/api/ApiConfig.h"

#include "sdk/facade/Sdk.h"
#include "sdk/facade/SdkConst.h"

namespace UserLogin {
namespace {
std::optional<sdk::bridge::ParamConfigs>& Cache() {
    static std::optional<sdk::bridge::ParamConfigs> configs;
    return configs;
}
}  // namespace

const sdk::bridge::ParamConfigs& ApiConfig::GetParamConfigs() {
    // The SDK is asked only while the cache is empty, so a later change in its answer goes unseen.
    if (!Cache())
        Cache() = sdk::bridge::ParamConfigs::FromJson(sdk::Sdk::GetString(sdk::SdkConst::JSON_NAME, 0, ""));
    return *Cache();
}

void ApiConfig::Override(std::optional<sdk::bridge::ParamConfigs> configs) {
    Cache() = std::move(configs);
}

std::string ApiConfig::BaseUrl() {
    return GetParamConfigs().h5_tss_url;
}

}  // namespace UserLogin
