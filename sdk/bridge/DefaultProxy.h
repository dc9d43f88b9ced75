#pragma once
#include <memory>

#include "sdk/bridge/LocalProxy.h"

namespace sdk::bridge {

// The bridge of the desktop and the editor: device-like answers from the test deployment, with the
// layer's logging and test mode switched on.
class DefaultProxy : public LocalProxy {
  public:
    static std::unique_ptr<DefaultProxy> Create();
    static void SetTestJson(nlohmann::ordered_json testJson);
    static const nlohmann::ordered_json& GetTestJson();

    std::string TypeName() const override { return "DefaultProxy"; }

  protected:
    const nlohmann::ordered_json& TestConfig() const override;
    const nlohmann::ordered_json& TestJson() const override { return GetTestJson(); }
    const nlohmann::ordered_json& Deployment() const override;
    std::string Header() const override;
    std::string ConfigDocument() const override;

  private:
    static nlohmann::ordered_json& _testJson();
};

}  // namespace sdk::bridge
