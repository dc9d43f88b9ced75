#include "sdk/bridge/DefaultProxy.h"

#include "sdk/bridge/DeploymentConfig.h"

namespace sdk::bridge {

std::unique_ptr<DefaultProxy> DefaultProxy::Create() {
    return std::make_unique<DefaultProxy>();
}

nlohmann::ordered_json& DefaultProxy::_testJson() {
    static nlohmann::ordered_json table = {{"fun_rate_switch", 1},
                                           {"lucky_gold_switch", 2},
                                           {"audit_mode_switch", 2},
                                           {"lucky_gift_switch", 1},
                                           {"game_gold_switch", 1}};
    return table;
}

void DefaultProxy::SetTestJson(nlohmann::ordered_json testJson) {
    _testJson() = std::move(testJson);
}

const nlohmann::ordered_json& DefaultProxy::GetTestJson() {
    return _testJson();
}

const nlohmann::ordered_json& DefaultProxy::TestConfig() const {
    static const nlohmann::ordered_json table = {{"log", true}, {"testmode", true}, {"adtest", true}};
    return table;
}

const nlohmann::ordered_json& DefaultProxy::Deployment() const {
    return DeploymentConfig::Section("test");
}

std::string DefaultProxy::Header() const { return DeploymentHeader("test"); }

std::string DefaultProxy::ConfigDocument() const {
    auto it = Deployment().find("config");
    return it != Deployment().end() && it->is_object() ? it->dump() : std::string();
}

}  // namespace sdk::bridge
