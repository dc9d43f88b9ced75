// The deployment settings file: every reader of it, on the client (configuration document, account keys) and
// on the service (its keys), sees the fuzzed file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "account/api/AccountKeys.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/bridge/ParamConfigs.h"
#include "server/DeploymentKeys.h"

namespace {

// The readers take a path, so the input goes to a file: in memory (/dev/shm) where there is one, written with
// one system call, so that the readers' own work is most of each run.
const std::string& InputFile() {
    static const std::string file =
        std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
        "/volkaran-fuzz-deployment-" + std::to_string(::getpid()) + ".json";
    static const bool removedAtExit = std::atexit([] { ::unlink(file.c_str()); }) == 0;
    (void)removedAtExit;
    return file;
}

void WriteInput(const uint8_t* data, size_t size) {
    const int fd = ::open(InputFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fuzz::Fail();
    const bool written = size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    if (!written) fuzz::Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    WriteInput(data, size);
    const std::string& file = InputFile();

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
