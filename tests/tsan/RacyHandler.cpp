// A deliberately racy HTTP handler, for scripts/tsan-sees-handlers: the handler runs on cpp-httplib's worker
// threads, as every handler of volkaran-server does, and updates a counter without a lock. ThreadSanitizer
// must report that race with the suppressions the tsan preset runs under; a suppression that matches any
// frame inside the library would hide it, and with it every race in the service's own handlers.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

long servedRequests = 0;  // unguarded on purpose

[[gnu::noinline]] void CountRequestRacily() {
    const long seen = servedRequests;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    servedRequests = seen + 1;
}

}  // namespace

int main() {
    httplib::Server server;
    server.Get("/count", [](const httplib::Request&, httplib::Response& res) {
        CountRequestRacily();
        res.set_content("counted", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "racy-handler: cannot bind a loopback port\n");
        return 2;
    }
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([port] {
            httplib::Client client("127.0.0.1", port);
            for (int j = 0; j < 4; ++j) (void)client.Get("/count");
        });
    }
    for (auto& client : clients) client.join();
    server.stop();
    serving.join();
    std::printf("racy-handler: served %ld requests\n", servedRequests);
    return 0;
}
