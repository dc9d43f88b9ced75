/*
 * Ties this bridge to the "test" deployment, the source of its texts, header and configuration
 * document.
 */
#include "sdk/bridge/DefaultProxy.h"

#include "sdk/bridge/DeploymentConfig.h"

namespace sdk::bridge {

std::unique_ptr<DefaultProxy> DefaultProxy::Create() {
    return std::make_unique<DefaultProxy>();
}

const nlohmann::ordered_json& DefaultProxy::Deployment() const {
    return DeploymentConfig::Section("test");
}

std::string DefaultProxy::Header() const {
    return DeploymentHeader("test");
}

std::string DefaultProxy::ConfigDocument() const {
    auto it = Deployment().find("config");
    // Both Deployment() calls return the same object, so the iterators can be compared; a "config"
    // that is not an object counts as absent.
    return it != Deployment().end() && it->is_object() ? it->dump() : std::string();
}

}  // namespace sdk::bridge
