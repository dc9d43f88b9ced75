#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClusterProcess.h"
#include "account/AccountTestSupport.h"
#include "account/pay/WebPayManager.h"
#include "account/session/LoginNetManager.h"
#include "account_e2e/PaymentPageVisit.h"
#include "engine/platform/Preferences.h"

namespace cluster_test {
namespace {

using namespace std::chrono_literals;

// Starts volkaran-load against `front` with `options`, its output in `outputPath`; answers its process id.
pid_t StartLoad(const std::string& front, const std::string& outputPath,
                const std::vector<std::string>& options) {
    const std::string program = std::string(VOLKARAN_BINARY_DIR) + "/volkaran-load";
    std::vector<std::string> args = {program, "--target", front};
    args.insert(args.end(), options.begin(), options.end());
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* out = std::freopen(outputPath.c_str(), "w", stdout);
        if (out) ::dup2(::fileno(stdout), STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// The exit status of `pid` once it ends within `limit`, or -1 (then it is killed).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(100ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of volkaran-load against a cluster's front, with its output in a file of its own.
struct LoadRun {
    LoadRun(const std::string& front, const std::string& name, const std::vector<std::string>& options)
        : output(std::string(VOLKARAN_BINARY_DIR) + "/tests/" + name + "-" + std::to_string(::getpid()) +
                 ".txt"),
          pid(StartLoad(front, output, options)) {}
    // Waits for the run to end: its exit status (-1 when it did not end in time) and what it printed.
    std::pair<int, std::string> Finish() const {
        const int status = WaitFor(pid, 180s);
        std::string text = ReadFile(output);
        std::remove(output.c_str());
        return {status, text};
    }

    std::string output;
    pid_t pid;
};

TEST(ClusterTest, PlayersLoseNothingWhileAnInstanceIsKilledAndRestarted) {
    ClusterProcess cluster(2);
    ASSERT_TRUE(cluster.up()) << cluster.upOutput();
    // Few players: registering hashes a password slowly, and the run must fit a two-core machine.
    const LoadRun load(cluster.front(), "load",
                       {"--players", "12", "--concurrency", "12", "--duration", "20", "--settle", "60"});
    ASSERT_GT(load.pid, 0);

    // Part-way, one instance dies as in a crash; HAProxy routes round it, and it comes back.
    std::this_thread::sleep_for(7s);
    std::string said;
    EXPECT_EQ(cluster.Run("kill 1", &said), 0) << said;
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(cluster.Run("start 1", &said), 0) << said;

    const auto [status, text] = load.Finish();
    EXPECT_EQ(status, 0) << text;
    std::smatch figures;
    const std::regex line(
        R"(load: 12 players, (\d+) requests .* coins acknowledged (\d+) stored (\d+), orders paid (\d+) credited (\d+), credited twice (\d+))");
    ASSERT_TRUE(std::regex_search(text, figures, line)) << text;
    EXPECT_GT(std::stoll(figures[1]), 100) << "the players hardly played: " << text;
    EXPECT_GT(std::stoll(figures[2]), 0) << text;
    EXPECT_EQ(figures[2], figures[3]) << "acknowledged coins were lost or counted twice: " << text;
    EXPECT_GT(std::stoll(figures[4]), 0) << text;
    EXPECT_EQ(figures[4], figures[5]) << "a paid order was not credited: " << text;
    EXPECT_EQ(figures[6], "0") << text;

    EXPECT_EQ(cluster.Run("amcheck", &said), 0) << said;
    const auto pids = cluster.Pids();
    ASSERT_FALSE(pids.empty());
    EXPECT_EQ(cluster.Down(), 0);
    for (pid_t pid : pids) EXPECT_NE(::kill(pid, 0), 0) << "process " << pid << " outlived \"down\"";
}

TEST(ClusterTest, AClaimsOnlyRunClaimsEveryBoughtOrderOnce) {
    ClusterProcess cluster(2);
    ASSERT_TRUE(cluster.up()) << cluster.upOutput();
    const LoadRun load(cluster.front(), "claims",
                       {"--players", "6", "--concurrency", "6", "--mode", "claims", "--orders", "8",
                        "--duration", "20", "--settle", "60"});
    ASSERT_GT(load.pid, 0);
    const auto [status, text] = load.Finish();
    EXPECT_EQ(status, 0) << text;
    // The packs are bought in the warm-up; the timed part is the claims alone, so it has at most one request
    // an order, and every order ends credited once.
    std::smatch figures;
    const std::regex line(
        R"(load: 6 players, (\d+) requests .* coins acknowledged 0 stored 0, orders paid 48 credited 48, credited twice 0)");
    ASSERT_TRUE(std::regex_search(text, figures, line)) << text;
    EXPECT_GT(std::stoll(figures[1]), 0) << text;
    EXPECT_LE(std::stoll(figures[1]), 48) << "the timed part played more than the claims: " << text;
    EXPECT_EQ(cluster.Down(), 0);
}

TEST(ClusterTest, APlayerRegistersPaysAndIsCreditedThroughTheLoadBalancer) {
    ClusterProcess cluster(2);
    ASSERT_TRUE(cluster.up()) << cluster.upOutput();
    account_test::AccountWorld run(cluster.front());
    UserLogin::LoginNetManager& client = UserLogin::LoginNetManager::Instance();
    UserLogin::LoginNetSendRegister account;
    account.email = "cluster-buyer@example.com";
    account.password = "hunter22";
    int answers = 0;
    client.SendRegisterAccount(account, [&](const auto& answer) {
        EXPECT_TRUE(answer.isSuccess()) << answer.message;
        ++answers;
    });
    ASSERT_TRUE(run.RunUntil([&] { return answers == 1; }));
    UserLogin::LoginNetSendLogin login;
    login.email = account.email;
    login.password = account.password;
    client.SendLogin(
        login, [&](const auto&) { ++answers; }, true);
    ASSERT_TRUE(run.RunUntil([&] { return answers == 2; }));
    ASSERT_TRUE(client.isLogin());
    engine::Preferences::SetFloat("para", 10.0f);

    account_e2e::PayOnThePage(UserLogin::WebPayManager::Instance().RequestPay(21, nullptr),
                              cluster.frontPort());
    // The reward polling claims the order through whichever instance HAProxy picks, and credits it once.
    ASSERT_TRUE(run.RunUntil([] { return engine::Preferences::GetFloat("para", 0.0f) > 10.0f; }));
    run.RunPaced(12.0);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para", 0.0f), 160.0f);
}

// Posts a plain envelope of `payload` to the front, as the login client builds it; answers the JSON reply.
nlohmann::json PostPlain(const ClusterProcess& cluster, const std::string& path, nlohmann::json payload) {
    payload["basic"] = {{"product_id", 21001}};
    httplib::Client front("127.0.0.1", cluster.frontPort());
    auto reply = front.Post(path, nlohmann::json{{"requestData", payload}}.dump(), "application/json");
    if (!reply || reply->status != 200) return nullptr;
    return nlohmann::json::parse(reply->body, nullptr, false);
}

TEST(ClusterTest, ASecureCodeMadeByAnyInstanceReachesTheOutboxTableAndResetsThePassword) {
    ClusterProcess cluster(2);
    ASSERT_TRUE(cluster.up()) << cluster.upOutput();
    const std::string email = "forgetful@example.com";
    ASSERT_EQ(
        PostPlain(cluster, "/hpay/sys/register", {{"email", email}, {"password", "first-secret"}})["code"],
        200);
    ASSERT_EQ(PostPlain(cluster, "/hpay/sys/password/find", {{"email", email}})["code"], 200);
    // Asked again at once, through whichever instance: the resend limit holds across instances.
    EXPECT_EQ(PostPlain(cluster, "/hpay/sys/password/find", {{"email", email}})["code"], 1002202);

    std::string url;
    ASSERT_EQ(cluster.Run("url", &url), 0) << url;
    url.erase(url.find_last_not_of("\n") + 1);
    std::string lines;
    ASSERT_EQ(
        ClusterProcess::Shell(ClusterProcess::Quoted(std::string(VOLKARAN_BINARY_DIR) + "/volkaran-server") +
                                  " outbox --db " + ClusterProcess::Quoted(url) + " 2>/dev/null",
                              &lines),
        0)
        << lines;
    auto entry = nlohmann::json::parse(lines.substr(0, lines.find('\n')), nullptr, false);
    ASSERT_TRUE(entry.is_object()) << lines;
    EXPECT_EQ(entry["email"], email);
    const std::string code = entry["code"];
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(lines.find('\n') + 1, lines.size()) << "one code only: " << lines;

    EXPECT_EQ(PostPlain(cluster, "/hpay/sys/password/reset",
                        {{"email", email}, {"captcha", code}, {"newPassword", "second-secret"}})["code"],
              200);
    EXPECT_EQ(PostPlain(cluster, "/hpay/sys/login", {{"email", email}, {"password", "first-secret"}})["code"],
              1002103);
    EXPECT_EQ(
        PostPlain(cluster, "/hpay/sys/login", {{"email", email}, {"password", "second-secret"}})["code"],
        200);
}

}  // namespace
}  // namespace cluster_test
