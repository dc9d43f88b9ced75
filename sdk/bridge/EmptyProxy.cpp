/*
 * Ties this bridge to the "test" deployment section, which still supplies its app_name and email
 * texts.
 */
#include "sdk/bridge/EmptyProxy.h"

#include "sdk/bridge/DeploymentConfig.h"

namespace sdk::bridge {

std::unique_ptr<EmptyProxy> EmptyProxy::Create() {
    return std::make_unique<EmptyProxy>();
}

const nlohmann::ordered_json& EmptyProxy::Deployment() const {
    return DeploymentConfig::Section("test");
}

}  // namespace sdk::bridge
