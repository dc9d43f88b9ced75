#pragma once
#include <httplib.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "server/ConnectionLimits.h"

namespace server {

// cpp-httplib's server with the limits a service open to slow or hostile clients needs: a client has
// `requestSeconds` in all to send its request line, headers and body (httplib's own read time-out only
// bounds the wait for each byte, so a byte a second would hold a worker for ever), one address holds at
// most `connectionsPerAddress` connections at once, and the worker pool is sized so that connections held
// by slow clients leave workers free for the others.
class GuardedHttpServer : public httplib::Server {
  public:
    using Limits = ConnectionLimits;

    explicit GuardedHttpServer(Limits limits);
    // Lets the kernel queue many connections while the accept loop catches up (httplib listens with 5).
    void WidenBacklog();

  private:
    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& address);
    void Release(const std::string& address);
    bool WaitForRequest(socket_t sock, int seconds) const;

    Limits limits_;
    std::mutex mutex_;
    std::map<std::string, int> open_;
};

}  // namespace server
