/*
 * Answers from the "live" deployment section, but takes the application name and product number
 * from GameConfig. The two page jumps open addresses that are fetched on first need from the
 * configuration document and then kept in the bridge.
 */
#include "sdk/bridge/FixedAndroidProxy.h"

#include "engine/platform/Application.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/ParamConfigs.h"
#include "sdk/facade/GameConfig.h"
#include "sdk/facade/SdkConst.h"

namespace sdk::bridge {

std::unique_ptr<FixedAndroidProxy> FixedAndroidProxy::Create() {
    return std::make_unique<FixedAndroidProxy>();
}

const nlohmann::ordered_json& FixedAndroidProxy::Deployment() const {
    return DeploymentConfig::Section("live");
}

std::string FixedAndroidProxy::AppName() const {
    return GameConfig::GameName;
}

std::string FixedAndroidProxy::Header() const {
    return DeploymentHeader("live");
}

std::string FixedAndroidProxy::ConfigDocument() const {
    auto config = Deployment().find("config");
    if (config == Deployment().end() || !config->is_object()) return "";
    // The product number is the game's own identity, not a deployment value.
    nlohmann::ordered_json document = {{"productId", GameConfig::ProductId},
                                       {"releaseProductId", GameConfig::ProductId}};
    // The file's own product numbers are skipped so they cannot replace the two set above. A
    // "config" of {"productId": 5, "x": 1} gives productId and releaseProductId from GameConfig,
    // then x.
    for (const auto& [key, value] : config->items())
        if (key != "productId" && key != "releaseProductId") document[key] = value;
    return document.dump();
}

// Fills both addresses from one document, so after either jump the other normally finds its
// address ready.
void FixedAndroidProxy::LoadPageAddresses() {
    ParamConfigs configs = ParamConfigs::FromJson(Mgr::GetString(SdkConst::JSON_NAME, 0, ""));
    _privacyUrl = configs.privacy_url;
    _termsOfUsUrl = configs.trems_url;
}

bool FixedAndroidProxy::JumpToPrivacy() {
    // Empty means not loaded yet; an address the document leaves empty is looked up again at the
    // next jump.
    if (_privacyUrl.empty()) LoadPageAddresses();
    engine::Application::OpenURL(_privacyUrl);
    return true;
}

bool FixedAndroidProxy::JumpToTerms() {
    if (_termsOfUsUrl.empty()) LoadPageAddresses();
    engine::Application::OpenURL(_termsOfUsUrl);
    return true;
}

}  // namespace sdk::bridge
