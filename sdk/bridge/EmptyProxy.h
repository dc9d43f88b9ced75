#pragma once
#include <memory>

#include "sdk/bridge/LocalProxy.h"

namespace sdk::bridge {

// The fallback bridge when the chosen one cannot be made: neutral answers, refused full-screen adverts,
// no header, host or configuration document.
class EmptyProxy : public LocalProxy {
  public:
    static std::unique_ptr<EmptyProxy> Create();
    static void SetTestJson(nlohmann::ordered_json testJson);
    static const nlohmann::ordered_json& GetTestJson();

    std::string TypeName() const override { return "EmptyProxy"; }

  protected:
    const nlohmann::ordered_json& TestConfig() const override;
    const nlohmann::ordered_json& TestJson() const override { return GetTestJson(); }
    const nlohmann::ordered_json& Deployment() const override;
    bool ShowOrLoadAccepted() const override { return false; }
    bool AllowsGameFun() const override { return false; }
    std::string Host() const override { return ""; }
    std::string Header() const override { return ""; }
    std::string ConfigDocument() const override { return ""; }

  private:
    static nlohmann::ordered_json& _testJson();
};

}  // namespace sdk::bridge
