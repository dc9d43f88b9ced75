/*
 * Looks up page addresses in the "config" object of the deployment's "live" section, anew on each
 * call.
 */
#include "sdk/facade/GameConfig.h"

#include <nlohmann/json.hpp>

#include "sdk/bridge/DeploymentConfig.h"

namespace sdk {
namespace {

// A missing key or a value that is not a string gives empty text; unlike ParamConfigs, a number is
// not converted.
std::string LiveConfigText(const char* key) {
    const auto& live = bridge::DeploymentConfig::Section("live");
    auto config = live.find("config");
    if (config == live.end() || !config->is_object()) return "";
    auto value = config->find(key);
    return value != config->end() && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::string GameConfig::PrivacyUrl() {
    return LiveConfigText("privacy_url");
}

std::string GameConfig::termUrl() {
    return LiveConfigText("trems_url");
}

std::string GameConfig::h5TssUrl() {
    return LiveConfigText("h5_tss_url");
}

}  // namespace sdk
