// Under ThreadSanitizer only: every test process reads one HTTP answer with cpp-httplib's client on its main
// thread before any test runs. The library parses an answer's status line with a function-local static regex,
// made by whichever thread reads an answer first. The library is not built with the sanitizer, so the
// sanitizer does not see the acquire of that static's guard on later reads, and a second thread's first read
// would be reported as a race with the first thread's construction (a test's proxy thread forwarding a
// request, then the test's own client). Made here, before the tests start any thread, every later thread is
// ordered after it by its own creation, and the race that remains reportable is a real one.
#if defined(__SANITIZE_THREAD__)
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <thread>

namespace {

class HttpClientWarmUp : public ::testing::Environment {
  public:
    void SetUp() override {
        httplib::Server server;
        server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::fprintf(stderr, "tests: no loopback port for the HTTP client's warm-up\n");
            return;
        }
        std::thread serving([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        httplib::Client client("127.0.0.1", port);
        if (!client.Get("/")) std::fprintf(stderr, "tests: the HTTP client's warm-up request failed\n");
        server.stop();
        serving.join();
    }
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new HttpClientWarmUp);

}  // namespace
#endif
