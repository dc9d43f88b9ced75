// The deployment settings file: every reader of it, on the client (configuration document, account keys) and
// on the service (its keys), sees the fuzzed file.
#include <unistd.h>

#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "account/api/AccountKeys.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/bridge/ParamConfigs.h"
#include "server/DeploymentKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const std::string file = "/tmp/volkaran-fuzz-deployment-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    sdk::bridge::DeploymentConfig::SetFile(file);
    for (const char* section : {"test", "live"})
        (void)sdk::bridge::ParamConfigs::FromJson(sdk::bridge::DeploymentConfig::Section(section).dump());
    (void)sdk::bridge::DeploymentConfig::Section("header").dump();
    (void)sdk::bridge::DeploymentConfig::Section("ab").dump();
    UserLogin::AccountKeys::Reload();
    (void)UserLogin::AccountKeys::Get();
    std::string error;
    (void)server::DeploymentKeys::Load(file, std::string(VOLKARAN_SOURCE_DIR) + "/server/keys", error);
    return 0;
}
