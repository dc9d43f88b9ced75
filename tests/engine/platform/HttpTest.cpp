/*
 * Runs the `Http` client against real servers inside the test process, with no outside host
 * needed. `LoopbackServer` offers well-behaved, slow, endless and compressed answers, and
 * `DiesOnPostServer` speaks raw sockets to drop a connection in the middle of a request. A test
 * starts requests, drives them with `Http::Poll`, `Http::WaitAll` or the frames of a `World`, and
 * then looks at what its `Delivery` recorded. Server handlers run on other threads, so what they
 * share with the test is atomic or guarded by a mutex. Requests hold pointers to their `Delivery`,
 * which therefore has to outlive them.
 */
#include <gtest/gtest.h>

#include "engine/platform/Http.h"

// The packaged cpp-httplib is a compiled library whose classes depend on its build flags; pkg-config's
// cpp-httplib entry supplies them together with the library.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "engine_tests must link cpp-httplib through pkg-config (pkg_check_modules ... cpp-httplib)"
#endif
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/NetworkMonitor.h"
#include "support/LoopbackListener.h"

namespace engine {
namespace {

// The answer size limit of the tests that are not about it.
constexpr size_t kLimit = 64 * 1024;

// The result is 4 x 256 = 1024 bytes and includes zero bytes, line breaks and bytes above 127, so
// code that treats a body as a C string or as text would damage it.
std::string AllBytes() {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    return bytes;
}

// A real HTTP server on 127.0.0.1 and a free port, answering the few routes the tests need.
class LoopbackServer {
  public:
    // The server is passed in so that the HTTPS test can supply an `SSLServer` and still get the
    // same routes.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        httplib::Server& s = *server_;
        // One request per connection, so stopping the server never waits on an idle keep-alive socket.
        s.set_keep_alive_max_count(1);
        s.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            // Each route counts before it does anything else, so `hits` staying at 0 shows that no
            // request reached a handler.
            ++hits;
            res.set_content("bonus offer", "text/plain");
        });
        s.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(AllBytes(), "application/octet-stream");
        });
        s.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            std::unique_lock lock(mutex_);
            // The wait ends after 10 seconds or as soon as the destructor sets `release_`, so a
            // client that gave up long ago does not hold up the end of the test.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        s.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_redirect(Url("/text"));
        });
        // Three answers that never end well: spaces without end, a declared 300 MB, a byte every 0.2 s.
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // The library calls the provider again and again for more data; returning false breaks
            // the answer off.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                return !Released() && Stream(sink, 64 * 1024);
            });
        });
        s.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content_provider(300'000'000, "application/octet-stream",
                                     [this](size_t, size_t length, httplib::DataSink& sink) {
                                         // `length` is what remains of the declared size, so the
                                         // smaller of the two keeps the last piece from running
                                         // past 300 MB.
                                         return !Released() &&
                                                Stream(sink, std::min<size_t>(length, 64 * 1024));
                                     });
        });
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::unique_lock lock(mutex_);
                // `wait_for` returns true only once the server is being released; a plain time-out
                // of 200 ms returns false and lets the next byte go out.
                if (released_.wait_for(lock, std::chrono::milliseconds(200), [this] { return release_; }))
                    return false;
                // The write may block on a slow client, and holding the mutex meanwhile would
                // block the destructor and the other handlers.
                lock.unlock();
                return Stream(sink, 1);
            });
        });
        // Compressed, it is a few kilobytes on the wire; unpacked, it is 8 MiB.
        s.Get("/packed", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Unpacked, this is 128 times `kLimit`, so it only fails as the test expects if the
            // limit counts unpacked bytes.
            res.set_content(std::string(8 * 1024 * 1024, ' '), "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            std::lock_guard lock(mutex_);
            // The copy is made under the mutex because the test thread reads it through `Seen`.
            seen = req;
            res.status = 201;
            res.set_content(req.body, "application/octet-stream");
        });
        // Binding happens on this thread, so `port` is known before the constructor returns; a
        // failed bind leaves it negative, which the tests check before they send anything.
        port = s.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so the server must be running before a test ends.
        while (port > 0 && !server_->is_running()) std::this_thread::yield();
    }
    // The order matters: waiting handlers are released first, because the join lasts until the
    // server's workers have finished. Without that, a request to `/slow` could hold the destructor
    // for up to 10 seconds.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_->stop();
        thread_.join();
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Returns a copy, so the caller can examine it without the lock.
    httplib::Request Seen() {
        std::lock_guard lock(mutex_);
        return seen;
    }

    int port = -1;
    std::atomic<int> hits{0};
    // Body bytes the streaming routes handed to the connection.
    std::atomic<size_t> streamed{0};

  private:
    bool Released() {
        std::lock_guard lock(mutex_);
        return release_;
    }
    bool Stream(httplib::DataSink& sink, size_t count) {
        const std::string spaces(count, ' ');
        // A failed write means the client closed the connection. The bytes are then not counted,
        // and the false result ends the provider.
        if (!sink.write(spaces.data(), spaces.size())) return false;
        streamed += count;
        return true;
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    httplib::Request seen;
};

// Counts the deliveries of one request and keeps the last answer.
struct Delivery {
    int calls = 0;
    HttpResponse response;
    // Lets a test prove that the callback ran on the thread that polls and not on a worker.
    std::thread::id thread;
    // The callback captures `this`, so the `Delivery` must neither move nor be destroyed while its
    // request can still be answered.
    HttpOperation::Callback Callback() {
        return [this](const HttpResponse& r) {
            ++calls;
            response = r;
            thread = std::this_thread::get_id();
        };
    }
};

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_GT(server.port, 0); }
    // Runs before the `server` member is destroyed, so unfinished requests get up to 5 seconds to
    // end while it still answers. The offline switch outlives the fixture, so it is turned off
    // here even when a test stopped early.
    void TearDown() override {
        Http::WaitAll(5);
        Application::SetOffline(false);
    }
    LoopbackServer server;
};

TEST_F(HttpTest, GetDeliversTextAndBytesOnceFromPoll) {
    Delivery text, bytes;
    auto textOp = Http::Get(server.Url("/text"), kLimit, text.Callback());
    auto bytesOp = Http::Get(server.Url("/bytes"), kLimit, bytes.Callback());
    // Nothing has polled yet, so both requests still count as in flight however quickly the server
    // answers.
    EXPECT_EQ(Http::InFlight(), 2);
    EXPECT_FALSE(textOp->isDone());

    Http::WaitAll(5);
    ASSERT_EQ(text.calls, 1);
    ASSERT_EQ(bytes.calls, 1);
    EXPECT_TRUE(text.response.ok()) << text.response.error;
    EXPECT_EQ(text.response.status, 200);
    EXPECT_EQ(text.response.body, "bonus offer");
    EXPECT_EQ(bytes.response.body, AllBytes());
    EXPECT_EQ(text.thread, std::this_thread::get_id());
    EXPECT_TRUE(textOp->isDone());
    EXPECT_EQ(textOp->response().body, "bonus offer");
    EXPECT_EQ(Http::InFlight(), 0);

    // Further polls must not deliver a finished request again.
    for (int i = 0; i < 5; ++i) Http::Poll();
    EXPECT_EQ(text.calls, 1);
    EXPECT_EQ(bytes.calls, 1);
}

TEST_F(HttpTest, PostSendsTheRawBodyAndHeaders) {
    // The explicit length of 17 keeps the zero byte inside the literal; without it the string
    // would end after `a`, at 13 bytes. With `AllBytes` the body is 1041 bytes long.
    const std::string body = std::string("{\"strData\":\"a\0b\"}", 17) + AllBytes();
    Delivery delivery;
    Http::Post(server.Url("/echo"), body, kLimit,
               {{"Content-Type", "application/json"}, {"s-encode-v1", "s0514"}}, 15, delivery.Callback());
    Http::WaitAll(5);

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.status, 201);
    // 201 counts as success too, not just 200.
    EXPECT_TRUE(delivery.response.ok()) << delivery.response.error;
    EXPECT_EQ(delivery.response.body, body);
    httplib::Request seen = server.Seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(seen.get_header_value("s-encode-v1"), "s0514");
}

TEST_F(HttpTest, AnErrorStatusDeliversStatusBodyAndErrorWithOneLogLine) {
    LogCapture log;
    Delivery delivery;
    Http::Get(server.Url("/fail"), kLimit, delivery.Callback());
    Http::WaitAll(5);

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_FALSE(delivery.response.ok());
    EXPECT_EQ(delivery.response.status, 500);
    // An HTTP error keeps the status and the body the server sent, unlike a failed transfer, which
    // delivers status 0 and an empty body.
    EXPECT_EQ(delivery.response.body, "server broke");
    EXPECT_EQ(delivery.response.error, "HTTP status 500");
    EXPECT_EQ(log.Count("[warning] HTTP GET " + server.Url("/fail") + ": HTTP status 500"), 1) << log.Text();
}

TEST_F(HttpTest, ATimeOutIsDeliveredOnceWithoutStatusOrBody) {
    HttpRequest request;
    request.url = server.Url("/slow");
    // Far below the 10 seconds that `/slow` can wait, so the client's time-out comes first.
    request.timeoutSeconds = 0.3;
    request.maxBodyBytes = kLimit;
    Delivery delivery;
    Http::Send(request, delivery.Callback());
    Http::WaitAll(5);

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.status, 0);
    EXPECT_EQ(delivery.response.body, "");
    // `rfind(text, 0) == 0` tests for a prefix, so what follows "timed out" in the message is left
    // open.
    EXPECT_EQ(delivery.response.error.rfind("timed out", 0), 0u) << delivery.response.error;
    EXPECT_FALSE(delivery.response.ok());
}

TEST_F(HttpTest, AnAnswerUpToItsLimitArrivesWhole) {
    Delivery delivery;
    // The limit is inclusive: 1024 bytes arrive whole under a limit of 1024.
    Http::Get(server.Url("/bytes"), AllBytes().size(), delivery.Callback());
    Http::WaitAll(5);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.response.ok()) << delivery.response.error;
    EXPECT_EQ(delivery.response.body, AllBytes());
}

TEST_F(HttpTest, AnAnswerOverItsLimitOrWithoutEndFailsWithoutBeingKept) {
    // `/huge` fails on its declared length alone, while `/endless` and `/packed` fail once the
    // counted bytes pass the limit. `/trickle` sends about 5 bytes a second and never gets near
    // the limit; as data keeps arriving, its time-out has to cover the whole transfer and not just
    // silence.
    struct Case {
        const char* path;
        double timeoutSeconds;
        std::string error;
    } cases[] = {
        {"/endless", 10, "the answer passed the limit of 65536 bytes; the transfer was aborted"},
        {"/huge", 10,
         "the answer declares 300000000 bytes, over the limit of 65536 bytes; it was not downloaded"},
        {"/packed", 10, "the answer passed the limit of 65536 bytes; the transfer was aborted"},
        {"/trickle", 1, "timed out after 1 s"},
    };
    for (const Case& c : cases) {
        server.streamed = 0;
        LogCapture log;
        HttpRequest request;
        request.url = server.Url(c.path);
        request.timeoutSeconds = c.timeoutSeconds;
        request.maxBodyBytes = kLimit;
        Delivery delivery;
        Http::Send(request, delivery.Callback());
        // Longer than the longest time-out of the cases, so each request ends by its own rule and
        // not because the wait ran out.
        Http::WaitAll(15);

        ASSERT_EQ(delivery.calls, 1) << c.path;
        EXPECT_EQ(delivery.response.status, 0) << c.path;
        EXPECT_EQ(delivery.response.body, "") << c.path;
        EXPECT_EQ(delivery.response.error, c.error) << c.path;
        EXPECT_EQ(log.Count("[warning] HTTP GET " + request.url + ": " + c.error), 1) << log.Text();
        // Cut off early, the server got rid of little more than what the socket buffers hold; without the
        // limit it streams gigabytes in those seconds.
        EXPECT_LT(server.streamed, 64u * 1024 * 1024) << c.path;
    }
}

TEST_F(HttpTest, AnExcerptOfABodyIsShortAndOnOneLine) {
    // The line break at the end turns into `?`, which keeps a log entry on one line.
    EXPECT_EQ(Http::Excerpt("{\"aktif\": 1}\n"), "{\"aktif\": 1}?");
    // 11 characters plus 300000 spaces give the 300011 bytes that the excerpt has to name.
    const std::string spaces = "{\"aktif\":1}" + std::string(300'000'000 / 1000, ' ');
    const std::string excerpt = Http::Excerpt(spaces);
    EXPECT_EQ(excerpt.rfind("{\"aktif\":1}", 0), 0u);
    // The 32 extra bytes leave room for the mark of the cut and the total size after the excerpt.
    EXPECT_LE(excerpt.size(), Http::kLogExcerptBytes + 32);
    EXPECT_NE(excerpt.find("(300011 bytes)"), std::string::npos) << excerpt;
    // A cut never splits a character: "ü" is two bytes, the second at the cut.
    std::string umlauts = std::string(Http::kLogExcerptBytes - 1, 'a') + "\xc3\xbc" + "rest";
    // The two-byte character begins on the last byte that would fit, so it is dropped whole and
    // the excerpt holds one byte less than the maximum before the dots.
    EXPECT_EQ(Http::Excerpt(umlauts).rfind(std::string(Http::kLogExcerptBytes - 1, 'a') + "...", 0), 0u);
}

TEST_F(HttpTest, ARefusedConnectionIsDeliveredOnceWithAnError) {
    // A socket bound to a port but not listening makes the kernel refuse connections to it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the kernel picks a free one, and `getsockname` reads it back for the
    // address. The socket stays open until the request is over so that no other program can take
    // the port and answer.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/login";

    Delivery delivery;
    Http::Post(url, "{}", kLimit, {}, 5, delivery.Callback());
    Http::WaitAll(5);
    ::close(fd);

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.status, 0);
    // Leaving out the first letter matches both "Connect" and "connect".
    EXPECT_NE(delivery.response.error.find("onnect"), std::string::npos) << delivery.response.error;
}

TEST_F(HttpTest, RequestsThatMayNotBeSentAreAnsweredOnTheNextPoll) {
    struct Case {
        HttpRequest request;
        std::string error;
    };
    // Builds a request that is valid apart from its address, so each case fails for the one thing
    // it changes.
    auto get = [](std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        r.maxBodyBytes = kLimit;
        return r;
    };
    HttpRequest injected = get(server.Url("/text"));
    // Sent as it is, the line break in the value would start a second header.
    injected.headers = {{"X-Note", "a\r\nX-Injected: 1"}};
    HttpRequest badMethod = get(server.Url("/text"));
    // A method with a space and a line break would write a request line of its own.
    badMethod.method = "GET /other HTTP/1.1\r\n";
    HttpRequest unlimited = get(server.Url("/text"));
    unlimited.maxBodyBytes = 0;
    const Case cases[] = {
        {get("http://example.com/bonus-android.txt"), "plain http refused for example.com: use https"},
        {get("http://127.0.0.1@example.com/"), "plain http refused for example.com: use https"},
        {get("http://localhost.example.com/"), "plain http refused for localhost.example.com: use https"},
        {get("http://10.0.0.1/games.txt"), "plain http refused for 10.0.0.1: use https"},
        {get("file:///etc/passwd"), "unsupported address scheme file: use https"},
        {get("ftp://127.0.0.1/x"), "unsupported address scheme ftp: use https"},
        {get("no address at all"), "malformed address"},
        {injected, "malformed header \"X-Note\""},
        {badMethod, "unsupported method"},
        {unlimited, "no answer size limit was set"},
    };
    for (const Case& c : cases) {
        Delivery delivery;
        auto op = Http::Send(c.request, delivery.Callback());
        // Even a request refused at once is answered from `Poll`, so a callback never runs inside
        // the `Send` that the caller has not returned from.
        EXPECT_EQ(delivery.calls, 0) << "answered outside Poll: " << c.request.url;
        Http::Poll();
        ASSERT_EQ(delivery.calls, 1) << c.request.url;
        EXPECT_EQ(delivery.response.status, 0);
        EXPECT_EQ(delivery.response.error.rfind(c.error, 0), 0u)
            << c.request.url << ": " << delivery.response.error;
        EXPECT_TRUE(op->isDone());
    }
    // The header, method and size limit cases point at this server, so this shows they were
    // stopped before anything was sent.
    EXPECT_EQ(server.hits, 0);
}

TEST_F(HttpTest, PlainHttpReachesLoopbackAddresses) {
    const std::string port = std::to_string(server.port);
    // Scheme and host are compared without regard to case.
    for (const std::string& url : {"http://localhost:" + port + "/text", "HTTP://LOCALHOST:" + port + "/text",
                                   "http://127.0.0.1:" + port + "/text"}) {
        Delivery delivery;
        Http::Get(url, kLimit, delivery.Callback());
        Http::WaitAll(5);
        EXPECT_TRUE(delivery.response.ok()) << url << ": " << delivery.response.error;
    }
    // Nothing listens there, but the address itself is allowed.
    for (const std::string& url : {"http://[::1]:" + port + "/", "http://127.9.9.9:" + port + "/"}) {
        Delivery delivery;
        Http::Get(url, kLimit, delivery.Callback());
        Http::WaitAll(5);
        // The connection may fail here; only a refusal by the address check would be wrong.
        EXPECT_EQ(delivery.response.error.find("plain http refused"), std::string::npos) << url;
    }
}

TEST_F(HttpTest, ARedirectToPlainHttpIsNotFollowed) {
    Delivery delivery;
    Http::Get(server.Url("/moved"), kLimit, delivery.Callback());
    Http::WaitAll(5);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.status, 0);
    // The target is the same loopback server that a direct plain http request may reach, yet as a
    // redirect target it is refused.
    EXPECT_EQ(delivery.response.error, "redirect refused: a request is only redirected to https");
    EXPECT_EQ(server.hits, 1) << "only the first address was asked";
}

TEST_F(HttpTest, OfflineRequestsFailAtOnceWithoutBeingSent) {
    Application::SetOffline(true);
    Delivery delivery;
    Http::Get(server.Url("/text"), kLimit, delivery.Callback());
    // A single poll is enough, because no transfer has to be waited for.
    Http::Poll();
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.error, "offline");
    EXPECT_EQ(server.hits, 0);
}

// The device's network went away: this machine's own services still answer, the outside is not tried.
TEST_F(HttpTest, ALostNetworkStillReachesLoopbackAndRefusesTheOutsideAtOnce) {
    // Only the loopback interface is left, which stands for a device without a network.
    NetworkMonitor::SetInterfaceSource([] {
        return std::vector<NetworkMonitor::Interface>{{"lo", true, true, "127.0.0.1"}};
    });
    Delivery local, outside;
    Http::Get(server.Url("/text"), kLimit, local.Callback());
    Http::Get("https://api.volkaran.example/config", kLimit, outside.Callback());
    Http::WaitAll(5);
    // Reset before the first ASSERT, which would leave the test on failure and let the replaced
    // source reach later tests.
    NetworkMonitor::SetInterfaceSource({});
    ASSERT_EQ(local.calls, 1);
    EXPECT_EQ(local.response.body, "bonus offer");
    ASSERT_EQ(outside.calls, 1);
    EXPECT_EQ(outside.response.error, "offline");
    EXPECT_EQ(outside.response.status, 0);
}

TEST_F(HttpTest, AnAbortedRequestIsDoneAndNeverCallsBack) {
    Delivery delivery;
    auto op = Http::Get(server.Url("/slow"), kLimit, delivery.Callback());
    Http::Poll();
    // `Abort` takes effect at once, without another poll: the operation is done, it no longer
    // counts as in flight and its callback is dropped.
    op->Abort();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->response().error, "aborted");
    EXPECT_EQ(Http::InFlight(), 0);
    for (int i = 0; i < 5; ++i) Http::Poll();
    EXPECT_EQ(delivery.calls, 0);
}

// The world's first frame shows its picture without waiting for libcurl or a connection: what it sends
// is checked and goes out with the second frame, and is answered as any request.
TEST_F(HttpTest, RequestsOfTheFirstFrameGoOutWithTheSecond) {
    World world;
    world.AddModule<HttpModule>();
    Delivery early, refused, aborted;
    Http::Get(server.Url("/text"), kLimit, early.Callback());
    // This one is refused without any network, so the frame in which its answer arrives shows when
    // requests are first checked.
    Http::Get("file:///etc/passwd", kLimit, refused.Callback());
    auto dropped = Http::Get(server.Url("/text"), kLimit, aborted.Callback());
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(refused.calls, 0) << "the first frame checked a request";
    EXPECT_EQ(Http::InFlight(), 3) << "held back, not dropped";
    // Aborting works on a request that is still held back, too; the server's count at the end
    // shows it was never sent.
    dropped->Abort();
    EXPECT_EQ(Http::InFlight(), 2);
    world.RunFrame(1.0 / 60);
    ASSERT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.response.error, "unsupported address scheme file: use https");
    // Frames take hardly any real time, so each is followed by a pause of 1 ms to let the server
    // answer; after 600 frames the loop gives up and the check below fails.
    for (int frame = 0; frame < 600 && early.calls == 0; ++frame) {
        world.RunFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(early.calls, 1);
    EXPECT_EQ(early.response.body, "bonus offer");
    EXPECT_EQ(aborted.calls, 0);
    EXPECT_EQ(server.hits, 1) << "the aborted request never went out";
}

TEST_F(HttpTest, ACallbackMayStartTheNextRequest) {
    Delivery second;
    int first = 0;
    Http::Get(server.Url("/text"), kLimit, [&](const HttpResponse& r) {
        ++first;
        // The new request is added while the finished one is being delivered, and the same
        // `WaitAll` has to wait for it as well.
        Http::Post(server.Url("/echo"), r.body, kLimit, {}, 15, second.Callback());
    });
    Http::WaitAll(5);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.response.body, "bonus offer");
}

// A raw HTTP/1.1 server on 127.0.0.1 that keeps its connections open: it answers every GET with "ok" and
// keeps the connection, and reads every POST whole and then closes that connection without answering, like a
// service instance that dies while holding a request.
class DiesOnPostServer {
  public:
    // The thread starts only once the socket listens; without one there is nothing to join or
    // close, and the destructor allows for that.
    DiesOnPostServer() {
        listener_ = testsupport::ListenOnLoopback(port);
        if (listener_ < 0) return;
        thread_ = std::thread([this] { Serve(); });
    }
    ~DiesOnPostServer() {
        // The order is flag, join, close: until the join, the thread still uses `connections_` and
        // the listening socket.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const Connection& c : connections_) ::close(c.fd);
        if (listener_ >= 0) ::close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = -1;
    std::atomic<int> accepted{0};
    std::atomic<int> gets{0};
    std::atomic<int> posts{0};

  private:
    struct Connection {
        int fd;
        std::string received;
    };

    void Serve() {
        while (!stop_) {
            // Rebuilt in each round: the listener is entry 0 and connection `i` is entry `i + 1`.
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const Connection& c : connections_) watched.push_back({c.fd, POLLIN, 0});
            // The 20 ms time-out bounds how long the thread takes to notice `stop_` when nothing
            // arrives.
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            // Read the connections first: the vector of them grows below.
            for (size_t i = connections_.size(); i-- > 0;) {
                // Going from last to first keeps `watched[i + 1]` matched to `connections_[i]`
                // after an erase: with three connections, removing index 2 leaves 0 and 1 where
                // they were. Any event counts, so a hang-up also reaches `Read`.
                if (watched[i + 1].revents != 0 && !Read(connections_[i])) {
                    ::close(connections_[i].fd);
                    connections_.erase(connections_.begin() + static_cast<long>(i));
                }
            }
            if (watched[0].revents & POLLIN) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) {
                    connections_.push_back({fd, {}});
                    ++accepted;
                }
            }
        }
    }

    // Takes what arrived and handles every whole request in it; false once the connection is to close.
    bool Read(Connection& c) {
        char buffer[4096];
        ssize_t count = ::recv(c.fd, buffer, sizeof buffer, 0);
        // 0 means the client closed its end and a negative count is an error; both end the
        // connection.
        if (count <= 0) return false;
        c.received.append(buffer, static_cast<size_t>(count));
        for (;;) {
            size_t headerEnd = c.received.find("\r\n\r\n");
            if (headerEnd == std::string::npos) return true;
            size_t bodyBytes = 0;
            size_t at = c.received.find("Content-Length: ");
            // 16 is the length of "Content-Length: ". A match beyond `headerEnd` belongs to the
            // body or to the next request and is ignored, which leaves a body size of 0.
            if (at != std::string::npos && at < headerEnd) bodyBytes = std::stoul(c.received.substr(at + 16));
            // A request can arrive in pieces. With the header end at 100 and a body of 18 bytes,
            // 100 + 4 + 18 = 122 bytes are needed; until then the text stays in `received` for the
            // next call.
            if (c.received.size() < headerEnd + 4 + bodyBytes) return true;
            // Has to be read before the erase below removes the request line.
            const bool post = c.received.rfind("POST ", 0) == 0;
            c.received.erase(0, headerEnd + 4 + bodyBytes);
            if (post) {
                ++posts;
                // `Serve` closes the connection on false, so the client sees it end after its
                // whole request was taken but without an answer.
                return false;
            }
            ++gets;
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok";
            // `MSG_NOSIGNAL` turns a connection the client has closed into an error result;
            // otherwise SIGPIPE could end the whole test program.
            if (::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(answer.size()))
                return false;
        }
    }

    int listener_ = -1;
    std::vector<Connection> connections_;
    std::thread thread_;
    // Atomic because the destructor sets it on the test thread while `Serve` reads it on its own.
    std::atomic<bool> stop_{false};
};

TEST(HttpConnectionTest, APostIsNeverSentAgainWhenItsConnectionDiesWhileGetsKeepTheirs) {
    DiesOnPostServer server;
    ASSERT_GT(server.port, 0);
    // Waits for its answer before returning, so the GETs run one after another and the connection
    // is idle when the next request starts.
    auto get = [&server] {
        Delivery delivery;
        Http::Get(server.Url("/offer"), kLimit, delivery.Callback());
        Http::WaitAll(5);
        EXPECT_EQ(delivery.calls, 1);
        EXPECT_TRUE(delivery.response.ok()) << delivery.response.error;
        EXPECT_EQ(delivery.response.body, "ok");
    };
    get();
    get();
    EXPECT_EQ(server.accepted, 1) << "the second GET reuses the kept-alive connection";

    // The connection of the GETs is open and idle: a POST that took it would be sent again by libcurl once
    // the server closed it.
    LogCapture log;
    Delivery report;
    Http::Post(server.Url("/add_coin"), "{\"goldCoin\":250}", kLimit, {{"Content-Type", "application/json"}},
               5, report.Callback());
    Http::WaitAll(10);
    ASSERT_EQ(report.calls, 1);
    EXPECT_FALSE(report.response.ok());
    EXPECT_EQ(report.response.status, 0);
    EXPECT_FALSE(report.response.error.empty());
    // The server counts a POST before closing, so a silent repeat by the client would show here as
    // 2.
    EXPECT_EQ(server.posts, 1) << "the coin report reached the server once";
    EXPECT_EQ(log.Count("[warning] HTTP POST " + server.Url("/add_coin") + ": "), 1) << log.Text();

    get();
    EXPECT_EQ(server.gets, 3);
    // One connection serves all three GETs and the other is the one that died with the POST.
    EXPECT_EQ(server.accepted, 2) << "the POST had a connection of its own; the GETs still share theirs";
}

// A certificate nobody vouches for: a server using it must not be trusted.
std::unique_ptr<httplib::SSLServer> SelfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from now for an hour, so its dates are no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    // `name` points into the certificate and must not be freed on its own.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same and the certificate is signed with its own key, which makes
    // it self-signed. Signing comes last because the signature covers all the fields set before
    // it.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    // The server's TLS context holds its own references to the certificate and the key, so these
    // two are released here.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

TEST(HttpsTest, AnUntrustedCertificateFailsTheRequest) {
    LoopbackServer server(SelfSignedServer());
    ASSERT_GT(server.port, 0);
    Delivery delivery;
    Http::Get(server.Url("/text", "https"), kLimit, delivery.Callback());
    Http::WaitAll(5);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.response.status, 0);
    // The message has to name the certificate, so a failure for another reason, such as a refused
    // connection, does not pass.
    EXPECT_NE(delivery.response.error.find("certificate"), std::string::npos) << delivery.response.error;
    // The handshake fails before any HTTP request is sent, so no handler runs.
    EXPECT_EQ(server.hits, 0);
}

}  // namespace
}  // namespace engine
