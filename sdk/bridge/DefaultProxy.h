#pragma once
#include <memory>

#include "sdk/bridge/LocalProxy.h"

namespace sdk::bridge {

// The bridge of the desktop and the editor: device-like answers from the test deployment, with the
// layer's logging and test mode switched on.
class DefaultProxy : public TableProxy<DefaultProxy> {
  public:
    static std::unique_ptr<DefaultProxy> Create();
    // The switch answers a fresh process starts with.
    static nlohmann::ordered_json InitialTestJson() { return Switches(1, 2, 2, 1, 1); }

    std::string TypeName() const override { return "DefaultProxy"; }

  protected:
    const nlohmann::ordered_json& TestConfig() const override { return TestConfigTable(true); }
    const nlohmann::ordered_json& Deployment() const override;
    std::string Header() const override;
    std::string ConfigDocument() const override;
};

}  // namespace sdk::bridge
