#include "sdk/bridge/EmptyProxy.h"

#include "sdk/bridge/DeploymentConfig.h"

namespace sdk::bridge {

std::unique_ptr<EmptyProxy> EmptyProxy::Create() {
    return std::make_unique<EmptyProxy>();
}

nlohmann::ordered_json& EmptyProxy::_testJson() {
    static nlohmann::ordered_json table = {{"fun_rate_switch", 0},
                                           {"lucky_gold_switch", 0},
                                           {"audit_mode_switch", 0},
                                           {"lucky_gift_switch", 0},
                                           {"game_gold_switch", 0}};
    return table;
}

void EmptyProxy::SetTestJson(nlohmann::ordered_json testJson) {
    _testJson() = std::move(testJson);
}

const nlohmann::ordered_json& EmptyProxy::GetTestJson() {
    return _testJson();
}

const nlohmann::ordered_json& EmptyProxy::TestConfig() const {
    static const nlohmann::ordered_json table = {{"log", false}, {"testmode", false}, {"adtest", false}};
    return table;
}

const nlohmann::ordered_json& EmptyProxy::Deployment() const {
    return DeploymentConfig::Section("test");
}

}  // namespace sdk::bridge
