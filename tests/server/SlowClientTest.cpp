#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/TestServer.h"

namespace server::test {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A client that opens a request and then sends one byte a second, from a loopback address of its own
// choosing (the whole of 127/8 reaches the server).
int OpenFrom(const std::string& sourceAddress, int port) {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

class Tricklers {
  public:
    Tricklers(int port, const std::vector<std::string>& sources) {
        for (const auto& source : sources) {
            int sock = OpenFrom(source, port);
            if (sock >= 0) sockets_.push_back(sock);
        }
        thread_ = std::thread([this] {
            const char request[] = "POST /ss-apis/acct/v1.0/extra_user/add_coin HTTP/1.1\r\nHost: x\r\n";
            for (std::size_t sent = 0; !stop_ && sent < sizeof request - 1; ++sent) {
                for (int sock : sockets_) ::send(sock, request + sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int i = 0; i < 10 && !stop_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~Tricklers() {
        stop_ = true;
        thread_.join();
        for (int sock : sockets_) ::close(sock);
    }
    std::size_t size() const { return sockets_.size(); }

  private:
    std::vector<int> sockets_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::vector<std::string> Addresses(const std::string& prefix, int count, bool sameOne) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(sameOne ? 2 : 1 + i % 250));
    return out;
}

TEST(SlowClients, ANormalCoinReportIsAnsweredWhile200HalfOpenConnectionsTrickle) {
    struct Case {
        const char* what;
        std::vector<std::string> sources;
    } cases[] = {
        {"all from one address, beyond its connection cap", Addresses("127.0.0.", 200, true)},
        {"each from an address of its own, within the worker pool", Addresses("127.0.1.", 200, false)},
    };
    for (const Case& c : cases) {
        TestServer server;
        json login = server.RegisterAndLogin("slow@example.com", "secret-1");
        const std::string id = login["id"];
        Tricklers tricklers(server.Port(), c.sources);
        ASSERT_EQ(tricklers.size(), 200u) << c.what;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));

        httplib::Client client("127.0.0.1", server.Port());
        // The bound of the answer: a client that waited longer would count the service as stalled.
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        client.set_write_timeout(2);
        json body{{"requestData",
                   {{"userId", id}, {"goldCoin", 5}, {"basic", {{"product_id", server.Keys().productId}}}}}};
        auto reply = client.Post("/ss-apis/acct/v1.0/extra_user/add_coin", body.dump(), "application/json");
        ASSERT_TRUE(reply) << c.what << ": no answer within 2 s";
        EXPECT_EQ(json::parse(reply->body)["goldCoin"], 5) << c.what;
    }
}

TEST(SlowClients, AClientTooSlowToSendItsRequestIsCutAndAnAddressPastItsCapIsRefused) {
    ServerOptions options = TestServer::Defaults();
    options.http.requestSeconds = 2;
    options.http.connectionsPerAddress = 3;
    TestServer server(options);
    Tricklers tricklers(server.Port(), Addresses("127.0.0.", 3, true));
    ASSERT_EQ(tricklers.size(), 3u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // A fourth connection from the same address is answered 503 at once.
    int fourth = OpenFrom("127.0.0.2", server.Port());
    ASSERT_GE(fourth, 0);
    timeval wait{3, 0};
    ::setsockopt(fourth, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char answer[128] = {};
    ASSERT_GT(::recv(fourth, answer, sizeof answer - 1, 0), 0);
    EXPECT_NE(std::string(answer).find("503"), std::string::npos) << answer;
    ::close(fourth);

    // A trickler still sending its headers after the request time is disconnected.
    int slow = OpenFrom("127.0.0.3", server.Port());
    ASSERT_GE(slow, 0);
    ::send(slow, "GET /games.txt HTTP/1.1\r\n", 25, MSG_NOSIGNAL);
    const auto start = Clock::now();
    timeval tick{0, 200 * 1000};
    ::setsockopt(slow, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    bool closed = false;
    while (!closed && Clock::now() - start < std::chrono::seconds(6)) {
        ::send(slow, "X", 1, MSG_NOSIGNAL);
        char byte;
        ssize_t got = ::recv(slow, &byte, 1, 0);
        closed = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    ::close(slow);
    EXPECT_TRUE(closed) << "a client that never finished its headers was kept for 6 s";
}

TEST(SqliteFiles, TheDatabaseAndItsJournalFilesAreReadableByTheOwnerOnly) {
    TempFolder folder;
    const std::string db = folder.File("service.sqlite");
    // A file of an earlier version, made with the usual 0644.
    {
        std::FILE* old = std::fopen(db.c_str(), "w");
        std::fclose(old);
    }
    ::chmod(db.c_str(), 0644);
    ServerOptions options = TestServer::Defaults();
    options.db = db;
    TestServer server(options);
    server.RegisterAndLogin("owner@example.com", "secret-1");
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat((db + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << db + suffix;
    }
}

}  // namespace
}  // namespace server::test
