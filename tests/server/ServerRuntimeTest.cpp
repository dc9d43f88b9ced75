#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TestClient.h"
#include "TestServer.h"
#include "server/CoinPacks.h"
#include "server/FileShelf.h"
#include "server/ServerOptions.h"

namespace server::test {
namespace {

using nlohmann::json;

std::vector<int> Statuses(TestServer& server, int count) {
    std::vector<int> statuses;
    auto client = ClientOf(server);
    for (int i = 0; i < count; ++i) {
        auto result = client.Get("/games.txt");
        statuses.push_back(result ? result->status : -1);
    }
    return statuses;
}

TEST(ServerFailures, FailRateIsReproducibleWithTheSameSeed) {
    ServerOptions options = TestServer::Defaults();
    options.failRate = 0.5;
    // Both servers get the same seed, so their failures must fall on the same requests. At a rate
    // of 0.5, 40 requests are enough to expect both outcomes.
    options.seed = 7;
    TestServer first(options);
    TestServer second(options);
    auto a = Statuses(first, 40);
    auto b = Statuses(second, 40);
    EXPECT_EQ(a, b);
    EXPECT_NE(std::count(a.begin(), a.end(), 500), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), 200), 0);
    // The two counts must add up to 40, which rules out a -1 or any other status that equality of
    // the two lists alone would let through.
    EXPECT_EQ(std::count(a.begin(), a.end(), 500) + std::count(a.begin(), a.end(), 200), 40);
}

TEST(ServerFailures, AFailedAnswerChangesNothing) {
    TempFolder folder;
    ServerOptions options = TestServer::Defaults();
    // TestServer keeps a database path that differs from the default, which lets the two servers
    // below work on the same file in turn.
    options.db = folder.File("shared.sqlite");
    options.failRate = 1.0;
    {
        TestServer failing(options);
        auto reply =
            failing.PostPlain("/hpay/sys/register", {{"email", "f@example.com"}, {"password", "secret1"}});
        EXPECT_EQ(reply.httpStatus, 500);
    }
    options.failRate = 0.0;
    TestServer healthy(options);
    auto reply =
        healthy.PostPlain("/hpay/sys/register", {{"email", "f@example.com"}, {"password", "secret1"}});
    EXPECT_EQ(reply.Code(), 200) << "the failed registration must not have been stored";
}

TEST(ServerFailures, DelayHoldsEveryAnswerBack) {
    ServerOptions options = TestServer::Defaults();
    options.delayMs = 150;
    TestServer server(options);
    auto start = std::chrono::steady_clock::now();
    auto result = ClientOf(server).Get("/games.txt");
    auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_GE(elapsed, std::chrono::milliseconds(150));
}

TEST(ServerFiles, ServesTheStudioFilesInTheirRecordFormats) {
    TestServer server;
    auto client = ClientOf(server);
    auto games = client.Get("/games.txt");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->status, 200);
    EXPECT_NE(games->get_header_value("Content-Type").find("text/plain"), std::string::npos);
    json list = json::parse(games->body);
    ASSERT_EQ(list["url"].size(), list["games"].get<std::size_t>());
    ASSERT_EQ(list["link"].size(), list["games"].get<std::size_t>());
    EXPECT_EQ(list["aktif"], 1);
    // The pictures the list names are served too.
    for (const auto& address : list["url"]) {
        std::string name = address.get<std::string>().substr(address.get<std::string>().rfind('/'));
        auto picture = client.Get(name.c_str());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200) << name;
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(picture->body.substr(1, 3), "PNG");
    }

    auto bonus = client.Get("/bonus-android.txt");
    ASSERT_TRUE(bonus);
    json offer = json::parse(bonus->body);
    for (const char* field : {"aktif", "tur", "bonus"})
        EXPECT_TRUE(offer[field].is_number_integer()) << field;
    for (const char* field : {"onek", "kod"}) EXPECT_TRUE(offer[field].is_string()) << field;
}

TEST(ServerFiles, NothingOutsideTheFilesFolderIsReachable) {
    TempFolder folder;
    std::ofstream(folder.File("games.txt")) << "{}";
    std::ofstream(folder.File(".hidden")) << "secret";
    std::filesystem::create_symlink("/etc/passwd", folder.File("link.txt"));
    ServerOptions options = TestServer::Defaults();
    options.files = folder.path();
    TestServer server(options);
    auto client = ClientOf(server);
    EXPECT_EQ(client.Get("/games.txt")->status, 200);
    for (const char* path :
         {"/..%2F..%2F..%2Fetc%2Fpasswd", "/%2e%2e", "/.hidden", "/link.txt", "/missing.txt",
          "/../server/keys/account-rsa-private.pem", "/bonus-android.txt"}) {
        auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("root:"), std::string::npos) << path;
    }
    for (const char* name : {"", ".", "..", "a/b", "a\\b", ".env", "x y.txt", "games.txt\n"}) {
        EXPECT_FALSE(FileShelf::SafeName(name)) << name;
    }
}

TEST(ServerCommandLine, ReadsEveryFlagAndRefusesBadValues) {
    // Each flag gets a value of its own, so a value stored in the wrong field shows up.
    auto parsed = ServerOptions::Parse({"--port",  "0",           "--db",     "x.sqlite", "--files",
                                        "f",       "--config",    "c.json",   "--keys",   "k",
                                        "--packs", "p.json",      "--outbox", "o.txt",    "--delay-ms",
                                        "25",      "--fail-rate", "0.25",     "--seed",   "99"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const ServerOptions& o = *parsed.options;
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.db, "x.sqlite");
    EXPECT_EQ(o.files, "f");
    EXPECT_EQ(o.config, "c.json");
    EXPECT_EQ(o.keys, "k");
    EXPECT_EQ(o.packs, "p.json");
    EXPECT_EQ(o.outbox, "o.txt");
    EXPECT_EQ(o.delayMs, 25);
    EXPECT_DOUBLE_EQ(o.failRate, 0.25);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(ServerOptions::Parse({}).options->port, 18480);

    // Covers a flag without its value, text for a number, numbers out of range (a port ends at
    // 65535, a rate at 1), an empty path, an unknown flag and a stray word.
    const std::vector<std::vector<std::string>> bad = {
        {"--port"},
        {"--port", "x"},
        {"--port", "70000"},
        {"--fail-rate", "1.5"},
        {"--fail-rate", "-0.1"},
        {"--delay-ms", "-1"},
        {"--db", ""},
        {"--colour", "red"},
        {"stray"},
    };
    for (const auto& args : bad) {
        auto result = ServerOptions::Parse(args);
        EXPECT_FALSE(result.options) << args[0];
        EXPECT_TRUE(result.isError) << args[0];
        EXPECT_NE(result.message.find("usage:"), std::string::npos);
    }
    // Help yields no options either, so callers must look at isError to tell it from a mistake.
    auto help = ServerOptions::Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_FALSE(help.isError);

    ServerOptions defaults;
    defaults.db = "/tmp/some/dir/state.sqlite";
    defaults.ResolveDefaults();
    // The outbox goes beside the database and takes its stem: state.sqlite gives state-outbox.txt.
    // That folder need not exist, as only the path is worked out.
    EXPECT_EQ(defaults.outbox, "/tmp/some/dir/state-outbox.txt");
    EXPECT_TRUE(std::filesystem::is_directory(defaults.files));
    EXPECT_TRUE(std::filesystem::exists(defaults.config));
}

TEST(ServerCommandLine, MissingKeysOrCatalogueStopTheServerWithAReason) {
    TempFolder folder;
    // Each case spoils one setting and leaves the rest at working defaults, so the text expected
    // in the error can come only from that setting.
    const std::vector<std::pair<std::string, std::function<void(ServerOptions&)>>> cases = {
        {"deployment settings", [&](ServerOptions& o) { o.config = folder.File("none.json"); }},
        {"RSA private key", [&](ServerOptions& o) { o.keys = folder.path(); }},
        {"coin-pack catalogue", [&](ServerOptions& o) { o.packs = folder.File("none.json"); }},
        {"files folder", [&](ServerOptions& o) { o.files = folder.File("none"); }},
    };
    for (const auto& [what, change] : cases) {
        ServerOptions options = TestServer::Defaults();
        // ServerApp::Create is called without TestServer, which would otherwise have chosen a
        // scratch database.
        options.db = folder.File("db.sqlite");
        change(options);
        std::string error;
        // Create reports failure through an empty result and fills the error text, without
        // throwing.
        EXPECT_FALSE(ServerApp::Create(options, error)) << what;
        EXPECT_NE(error.find(what), std::string::npos) << error;
    }
}

TEST(ServerCommandLine, ACatalogueNumberOutsideItsTypeIsRefusedNotWrapped) {
    TempFolder folder;
    const std::string file = folder.File("packs.json");
    for (const char* pack :
         {R"({"id": 4294967317, "coins": 150, "usd": 1.99})",
          R"({"id": 21, "coins": 18446744073709551615, "usd": 1.99})",
          R"({"id": 21.5, "coins": 150, "usd": 1.99})", R"({"id": 21, "coins": 150, "usd": "1.99"})"}) {
        std::ofstream(file) << R"({"packs": [)" << pack << "]}";
        std::string error;
        EXPECT_FALSE(CoinPacks::Load(file, error)) << pack;
        EXPECT_NE(error.find("every pack needs an integer id"), std::string::npos) << pack << ": " << error;
    }
    std::ofstream(file) << R"({"packs": [{"id": 21, "coins": 150, "usd": 1.99}]})";
    std::string error;
    EXPECT_TRUE(CoinPacks::Load(file, error)) << error;
}

// The real program: prints its port once ready, answers, and exits cleanly on SIGTERM.
TEST(ServerProgram, PrintsItsPortServesFilesAndStopsOnSigterm) {
    TempFolder folder;
    const std::string binary = std::string(VOLKARAN_BINARY_DIR) + "/volkaran-server";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's standard output becomes the write end of the pipe, so the original
        // descriptors are no longer needed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string db = folder.File("S.sqlite");
        execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips destructors, so the child neither removes the
        // folder the parent still uses nor carries on running tests.
        _exit(127);
    }
    // While the parent held a write end, fgets would never see end of file, and a child that died
    // before printing would hang the test.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[128] = {};
    // Blocks until the program prints its line, which doubles as the signal that requests may be
    // sent.
    ASSERT_NE(fgets(line, sizeof line, stream), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on 127.0.0.1:%d", &port), 1) << line;
    EXPECT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto games = client.Get("/games.txt");
    ASSERT_TRUE(games);
    EXPECT_EQ(games->status, 200);
    EXPECT_NE(games->body.find("\"aktif\""), std::string::npos);

    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if the signal itself killed the process, so this passes only when the program handled
    // SIGTERM and exited by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Closed after the child has ended, because a write to a pipe without a reader would raise
    // SIGPIPE in it.
    fclose(stream);
    EXPECT_TRUE(std::filesystem::exists(folder.File("S.sqlite")));
}

}  // namespace
}  // namespace server::test
