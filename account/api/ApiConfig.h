#pragma once
#include <optional>
#include <string>

#include "sdk/bridge/ParamConfigs.h"

namespace UserLogin {

// The configuration document as the API clients read it: parsed from the SDK's answer on first use and
// kept for the whole run, so every client of the process sees the same addresses.
class ApiConfig {
  public:
    static const sdk::bridge::ParamConfigs& GetParamConfigs();
    // Replaces the kept record (tools and tests pointing the clients at another service); nothing
    // forgets it, so the next read asks the SDK again. Clients made earlier keep their endpoint tables.
    static void Override(std::optional<sdk::bridge::ParamConfigs> configs);
    // The account and reward service's base address, `h5_tss_url`.
    static std::string BaseUrl();
};

}  // namespace UserLogin
