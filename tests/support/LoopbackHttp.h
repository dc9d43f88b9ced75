#pragma once
// The packaged cpp-httplib is a compiled library whose classes depend on its build flags; pkg-config's
// cpp-httplib entry supplies them together with the library.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "tests that start an HTTP server must link cpp-httplib through pkg-config"
#endif
#include <httplib.h>

#include <string>
#include <thread>

namespace testsupport {

// A real HTTP server on 127.0.0.1 and a free port, serving from a thread of its own until it is destroyed.
// Routes go on `server` before Start.
class LoopbackHttp {
  public:
    LoopbackHttp() {
        // One request per connection, so stopping never waits on an idle keep-alive socket.
        server.set_keep_alive_max_count(1);
    }
    ~LoopbackHttp() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    // Binds and starts serving; false when no port could be had.
    bool Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so the server must be running before it can end.
        while (!server.is_running()) std::this_thread::yield();
        return true;
    }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server;

  private:
    std::thread thread_;
    int port_ = -1;
};

}  // namespace testsupport
