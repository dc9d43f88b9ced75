#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>

#include "E2eSupport.h"
#include "FaultProxy.h"
#include "PaymentPageVisit.h"
#include "account/pay/WebPayManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "framework/timer/STimer.h"

namespace account_e2e {
namespace {

using namespace UserLogin;

// A server, optionally behind the fault proxy, and the account layer talking to whichever is in front.
struct PaymentWorld {
    explicit PaymentWorld(std::optional<FaultProxy::FirstClaim> fault)
        : server(serverFolder.path()),
          proxy(fault && server.port() ? std::make_unique<FaultProxy>(server.port(), *fault) : nullptr),
          run(proxy ? proxy->BaseUrl() : server.BaseUrl()) {}
    account_test::TempFolder serverFolder;
    ServerProcess server;
    std::unique_ptr<FaultProxy> proxy;
    account_test::AccountWorld run;
};

float Coins() {
    return engine::Preferences::GetFloat("para", 0.0f);
}

// Registers the buyer and signs in, which starts the reward polling.
void SignIn(PaymentWorld& w, const char* what) {
    LoginNetManager& client = LoginNetManager::Instance();
    LoginNetSendRegister account;
    account.email = "buyer@example.com";
    account.password = "hunter22";
    int answers = 0;
    client.SendRegisterAccount(account, [&](const LoginNetResponseData<Json>&) { ++answers; });
    ASSERT_TRUE(w.run.RunUntil([&] { return answers == 1; })) << what;
    LoginNetSendLogin login;
    login.email = account.email;
    login.password = account.password;
    client.SendLogin(
        login, [&](const LoginNetResponseData<LoginNetBackLogin>&) { ++answers; }, true);
    ASSERT_TRUE(w.run.RunUntil([&] { return answers == 2; })) << what;
    ASSERT_TRUE(client.isLogin()) << what;
}

TEST(PaymentE2eTest, APaidOrderIsClaimedByThePollingAndCreditedOnce) {
    struct Case {
        const char* what;
        std::optional<FaultProxy::FirstClaim> fault;
    } cases[] = {
        {"straight to the service", std::nullopt},
        {"the first claim answer is dropped", FaultProxy::FirstClaim::Drop},
        {"the first claim is overtaken by the next poll's", FaultProxy::FirstClaim::HoldUntilOvertaken},
    };
    for (const Case& c : cases) {
        PaymentWorld w(c.fault);
        ASSERT_NE(w.server.port(), 0) << w.server.error();
        ASSERT_NO_FATAL_FAILURE(SignIn(w, c.what));
        LoginNetManager& client = LoginNetManager::Instance();
        engine::Preferences::SetFloat("para", 10.0f);

        WebPayManager& pay = WebPayManager::Instance();
        // The first poll, started by the login, is still out: a purchase goes ahead all the same.
        EXPECT_TRUE(pay.isRequesting()) << c.what;
        std::string address = pay.RequestPay(21, nullptr);
        ASSERT_EQ(account_test::OpenedUrls(), std::vector<std::string>{address}) << c.what;
        EXPECT_NE(address.find("&userId=" + client.loginId() + "&"), std::string::npos) << address;
        PayOnThePage(address, w.server.port());

        ASSERT_TRUE(w.run.RunUntil([] { return Coins() > 10.0f; })) << c.what;
        if (w.proxy) {
            ASSERT_TRUE(w.run.RunUntil([&] { return w.proxy->firstClaimDone(); })) << c.what;
            EXPECT_GE(w.proxy->claimsSeen(), 2) << c.what;
        }
        // Several more polls: the claimed order is never credited again.
        w.run.RunPaced(16.0);
        EXPECT_FLOAT_EQ(Coins(), 160.0f) << c.what;
        EXPECT_TRUE(STimer::HasTimer(WebPayManager::WebRechargeTimer)) << c.what;
    }
}

TEST(PaymentE2eTest, AClaimCommittedWhoseAnswerIsLostIsCreditedByTheNextPollOnce) {
    PaymentWorld w(FaultProxy::FirstClaim::LoseAnswer);
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    ASSERT_NO_FATAL_FAILURE(SignIn(w, "sign in"));
    engine::Preferences::SetFloat("para", 10.0f);
    engine::LogCapture log;
    PayOnThePage(WebPayManager::Instance().RequestPay(21, nullptr), w.server.port());

    // The service commits the first claim, but its answer never reaches the game.
    ASSERT_TRUE(w.run.RunUntil([&] { return w.proxy->firstClaimDone(); }));
    EXPECT_TRUE(w.proxy->firstClaimSucceeded());
    EXPECT_EQ(w.proxy->claimsForwarded(), 1);
    EXPECT_FLOAT_EQ(Coins(), 10.0f);

    // The next poll lists the order again, marked claimed; the game claims it again and credits it.
    ASSERT_TRUE(w.run.RunUntil([] { return Coins() > 10.0f; }));
    EXPECT_FLOAT_EQ(Coins(), 160.0f);
    EXPECT_GE(w.proxy->claimsSeen(), 2);
    EXPECT_TRUE(log.Contains("is claimed but not credited here: claiming it again")) << log.Text();

    // The polls go on, listing it as claimed, and neither claim it nor credit it again.
    w.run.RunPaced(2.0);
    const int claims = w.proxy->claimsSeen();
    const int lists = w.proxy->listsSeen();
    w.run.RunPaced(16.0);
    EXPECT_GE(w.proxy->listsSeen(), lists + 2);
    EXPECT_EQ(w.proxy->claimsSeen(), claims);
    EXPECT_FLOAT_EQ(Coins(), 160.0f);
}

TEST(PaymentE2eTest, ThePageRefusesAPaymentForNobody) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    // Not signed in and not in release mode, the address names the user "test", whom the service does not
    // know.
    std::string address = WebPayManager::Instance().RequestPay(22, nullptr);
    ASSERT_NE(address.find("&userId=test&"), std::string::npos) << address;
    httplib::Client browser("127.0.0.1", w.server.port());
    auto page = browser.Get(address.substr(address.find("/pay?")));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
}

}  // namespace
}  // namespace account_e2e
