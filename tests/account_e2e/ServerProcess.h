#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace account_e2e {

// A real volkaran-server process on a free loopback port, with its database, outbox and log in `folder`.
// It is stopped (SIGTERM, then SIGKILL) when the object goes.
class ServerProcess {
  public:
    ServerProcess(const std::string& folder, std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // 0 when the server did not come up (the reason is in error()).
    int port() const { return port_; }
    const std::string& error() const { return error_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& OutboxPath() const { return outbox_; }
    std::string LogText() const;
    // The secure codes written to the outbox for `email`, oldest first.
    std::vector<std::string> SecureCodes(const std::string& email) const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
    std::string outbox_;
    std::string log_;
};

}  // namespace account_e2e
