#pragma once
#include <memory>
#include <string>

#include "sdk/bridge/LocalProxy.h"

namespace sdk::bridge {

// The bridge of Android and iPhone builds: answers from the live deployment with logging off, and
// opens the privacy and terms pages in the system browser.
class FixedAndroidProxy : public TableProxy<FixedAndroidProxy> {
  public:
    std::string _privacyUrl;
    std::string _termsOfUsUrl;

    static std::unique_ptr<FixedAndroidProxy> Create();
    // The switch answers a fresh process starts with.
    static nlohmann::ordered_json InitialTestJson() { return Switches(1, 2, 2, 1, 1); }

    std::string TypeName() const override { return "FixedAndroidProxy"; }

  protected:
    const nlohmann::ordered_json& TestConfig() const override { return TestConfigTable(false); }
    const nlohmann::ordered_json& Deployment() const override;
    bool JumpToPrivacy() override;
    bool JumpToTerms() override;
    std::string AppName() const override;
    std::string Header() const override;
    std::string ConfigDocument() const override;

  private:
    // Reads both page addresses from the configuration document, through the manager like any request.
    void LoadPageAddresses();
};

}  // namespace sdk::bridge
