/*
 * Sends login and payment requests through the account layer to a real server process and checks
 * what comes back. One test follows a sealed reward-list request to a decoded, empty answer. The
 * other provokes a server error, a missing path and a time-out, and expects the same outcome for
 * the caller each time. Requests finish only while the world is being run, so each test sends
 * first, then runs until its callbacks have counted.
 */
#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "account/api/ApiTransport.h"
#include "account/pay/WebPayManager.h"
#include "engine/core/Log.h"
#include "sdk/facade/Util.h"

namespace account_e2e {
namespace {

using namespace UserLogin;

TEST(TransportE2eTest, TheServiceAcceptsASealedRequest) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    ASSERT_EQ(w.Register("sealed@example.com", "hunter22").code, 200);
    // The login must come before the request below, which turns loginId() into its numeric userId.
    ASSERT_EQ(w.Login("sealed@example.com", "hunter22").last.code, 200);
    // Capturing starts before the request because the checks at the end look for lines from its
    // start as well as its finish.
    engine::LogCapture log;
    sdk::Util::IsLog = true;

    WebPayManager& pay = WebPayManager::Instance();
    int calls = 0;
    std::optional<std::string> bytes;
    // The map names the product itself: without it the sealed form sends the device header as "basic", and
    // the test deployment does not keep the header's product number equal to the account keys'.
    pay.DoSendRequest(
        LoginNetManager::Reward_URL() + "list",
        {{"userId", Json(std::stoi(w.Client().loginId()))},
         {"basic", Json({{"product_id", AccountKeys::Get().productId}})}},
        [&](std::optional<std::string> b) {
            ++calls;
            bytes = std::move(b);
        },
        true);
    // The request counts as pending until the world runs; the callback has not been awaited yet.
    EXPECT_TRUE(pay.isRequesting());
    ASSERT_TRUE(w.run.RunUntil([&] { return calls > 0; }));
    EXPECT_FALSE(pay.isRequesting());
    auto response = WebPayManager::ByteToResponseData<PayNetGetRewardList>(bytes);
    EXPECT_EQ(response.code, 200) << response.message;
    ASSERT_TRUE(response.dataObject);
    // The account was registered a moment ago and has bought nothing, so a successful answer
    // carries an empty list.
    EXPECT_TRUE(response.dataObject->rewards.empty());
    EXPECT_TRUE(log.Contains("RequestWebTime->OK:" + LoginNetManager::Reward_URL() + "list, text:"))
        << log.Text();
    EXPECT_TRUE(log.Contains("dialog: WebPayRequesting shown")) << log.Text();
    EXPECT_TRUE(log.Contains("dialog: WebPayRequesting hidden")) << log.Text();
}

// Whatever the cause, login reports code -1 and the payment callback gets no bytes; only
// errorResponseCode() tells the cases apart.
TEST(TransportE2eTest, FailuresEndInCodeMinusOneWithOneCallback) {
    struct Case {
        const char* what;
        std::vector<std::string> serverArgs;
        const char* baseSuffix;
        double timeoutSeconds;
        // The HTTP status expected in errorResponseCode(), 0 when the time-out strikes before any
        // answer arrives.
        long status;
    } cases[] = {
        {"server error status", {"--fail-rate", "1"}, "", 0, 500},
        {"no such path", {}, "/missing", 0, 404},
        {"time-out", {"--delay-ms", "3000"}, "", 1.0, 0},
    };
    for (const Case& c : cases) {
        ServerWorld w(c.serverArgs, c.baseSuffix);
        ASSERT_NE(w.server.port(), 0) << w.server.error();
        // In the last case the client gives up after 1 second while the server holds its answer
        // for 3000 ms.
        ApiTransport::SetTimeoutSeconds(c.timeoutSeconds);
        engine::LogCapture log;
        sdk::Util::IsLog = true;

        Answer<LoginNetBackLogin> login;
        LoginNetSendLogin data;
        data.email = "someone@example.com";
        data.password = "hunter22";
        ASSERT_TRUE(w.Client().SendLogin(data, login.Callback(), true)) << c.what;
        int payCalls = 0;
        bool payGotBytes = false;
        // Sent without waiting for the login, so both requests are under way together and each
        // must fail on its own.
        WebPayManager::Instance().DoSendRequest(
            PayNetType::RewardList, EncryptionData{"{}", "", "", ""},
            [&](std::optional<std::string> bytes) {
                ++payCalls;
                payGotBytes = bytes.has_value();
            },
            false);

        ASSERT_TRUE(w.run.RunUntil([&] { return login.calls > 0 && payCalls > 0; })) << c.what;
        // Both callbacks have already fired; running on leaves room for a wrong second call. In
        // the time-out case the delayed answer is due about two seconds after the client gave up,
        // inside this stretch.
        w.run.RunPaced(3.0);
        EXPECT_EQ(login.calls, 1) << c.what;
        EXPECT_EQ(login.last.code, -1) << c.what;
        EXPECT_FALSE(login.last.isSuccess()) << c.what;
        EXPECT_EQ(w.Client().errorResponseCode(), c.status) << c.what;
        EXPECT_FALSE(w.Client().isLogin()) << c.what;
        EXPECT_EQ(payCalls, 1) << c.what;
        EXPECT_FALSE(payGotBytes) << c.what;
        // The logged code repeats the status, so the time-out case looks for ", code:0, error:".
        EXPECT_TRUE(log.Contains("LoginNetManager->Failed:" + w.Client().UrlOf(LoginNetType::Login) +
                                 ", code:" + std::to_string(c.status) + ", error:"))
            << log.Text();
        EXPECT_TRUE(log.Contains("WebPayManager->Failed:")) << log.Text();
    }
}

}  // namespace
}  // namespace account_e2e
