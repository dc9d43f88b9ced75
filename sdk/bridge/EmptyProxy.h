#pragma once
#include <memory>

#include "sdk/bridge/LocalProxy.h"

namespace sdk::bridge {

// The fallback bridge when the chosen one cannot be made: neutral answers, refused full-screen adverts,
// no header, host or configuration document.
class EmptyProxy : public TableProxy<EmptyProxy> {
  public:
    static std::unique_ptr<EmptyProxy> Create();
    // The switch answers a fresh process starts with.
    static nlohmann::ordered_json InitialTestJson() { return Switches(0, 0, 0, 0, 0); }

    std::string TypeName() const override { return "EmptyProxy"; }

  protected:
    const nlohmann::ordered_json& TestConfig() const override { return TestConfigTable(false); }
    const nlohmann::ordered_json& Deployment() const override;
    bool ShowOrLoadAccepted() const override { return false; }
    bool AllowsGameFun() const override { return false; }
    std::string Host() const override { return ""; }
    std::string Header() const override { return ""; }
    std::string ConfigDocument() const override { return ""; }
};

}  // namespace sdk::bridge
