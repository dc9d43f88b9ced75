/*
 * Drives the password reset flow over HTTP: one endpoint issues a code for an e-mail address,
 * another trades that code for a new password, and signing in shows which password holds. The
 * fixture starts a server with one registered account, and its tests read issued codes back from
 * the outbox file, since the HTTP answer is not where they look for them. Time is pinned and moves
 * only through Advance, so waiting periods and expiry are exercised without sleeping. The last
 * test stands outside the fixture because it needs a server whose outbox cannot be written.
 */
#include <gtest/gtest.h>

#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server::test {
namespace {

using nlohmann::json;

constexpr const char* kFind = "/hpay/sys/password/find";
constexpr const char* kReset = "/hpay/sys/password/reset";
constexpr const char* kLogin = "/hpay/sys/login";
constexpr const char* kEmail = "reset@example.com";

class SecureCode : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pinned before the account exists, so everything the fixture stores is dated from one
        // fixed instant, in milliseconds.
        server_.App().Clock().Pin(1'700'000'000'000);
        server_.RegisterAndLogin(kEmail, "oldpassword");
    }
    ApiReply Find(const std::string& email = kEmail) { return server_.PostPlain(kFind, {{"email", email}}); }
    ApiReply Reset(const std::string& code, const std::string& password = "newpassword") {
        return server_.PostPlain(kReset, {{"captcha", code}, {"email", kEmail}, {"newPassword", password}});
    }
    int LoginCode(const std::string& password) {
        return server_.PostPlain(kLogin, {{"email", kEmail}, {"password", password}}).Code();
    }
    // Reads the newest code for the account, or an empty string when none was written, so a test
    // can fail on the size instead of crashing on back().
    std::string LastCode() {
        auto codes = server_.OutboxCodes(kEmail);
        return codes.empty() ? std::string() : codes.back();
    }
    void Advance(std::int64_t seconds) { server_.App().Clock().Advance(seconds * 1000); }

    TestServer server_;
};

TEST_F(SecureCode, GoesToTheOutboxAndTheLogAndResetsThePasswordOnce) {
    // Installed after SetUp, so it holds only lines logged from here on.
    ThreadSafeLog log;
    // The address is typed in capitals while LastCode looks it up in lower case, so this passes
    // only if the server treats both as one account.
    auto found = Find("RESET@example.com");
    ASSERT_EQ(found.Code(), 200) << found.body;
    const std::string code = LastCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_TRUE(log.Contains("secure code for r***@example.com written to \"" + server_.OutboxPath() + "\""));
    EXPECT_FALSE(log.Contains(code));
    EXPECT_FALSE(log.Contains("reset@example.com"));

    auto reset = Reset(code);
    EXPECT_EQ(reset.Code(), 200) << reset.body;
    EXPECT_EQ(LoginCode("newpassword"), 200);
    EXPECT_EQ(LoginCode("oldpassword"), ResultCodes::kWrongEmailOrPassword);
    // A code works once.
    EXPECT_EQ(Reset(code, "thirdpassword").Code(), ResultCodes::kWrongSecureCode);
    EXPECT_EQ(LoginCode("newpassword"), 200);
}

TEST_F(SecureCode, WrongExpiredAndExhaustedCodesAnswerTheSecureCodeError) {
    ASSERT_EQ(Find().Code(), 200);
    std::string code = LastCode();
    // A random code could happen to be 000000, in which case 111111 serves as the wrong guess.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    auto refused = Reset(wrong);
    EXPECT_EQ(refused.Code(), ResultCodes::kWrongSecureCode);
    EXPECT_FALSE(refused.Message().empty());
    EXPECT_EQ(Reset("").Code(), ResultCodes::kWrongSecureCode);

    // Used up: after the allowed number of wrong guesses even the right code is refused.
    for (int i = 0; i < 3; ++i) Reset(wrong);
    EXPECT_EQ(Reset(code).Code(), ResultCodes::kWrongSecureCode);
    EXPECT_EQ(LoginCode("oldpassword"), 200);

    // Expired: a fresh code left for longer than its lifetime.
    Advance(61);
    ASSERT_EQ(Find().Code(), 200);
    code = LastCode();
    Advance(601);
    EXPECT_EQ(Reset(code).Code(), ResultCodes::kWrongSecureCode);
    EXPECT_EQ(LoginCode("oldpassword"), 200);
}

TEST_F(SecureCode, RequestsAreRateLimitedAndNewCodesReplaceOldOnes) {
    ASSERT_EQ(Find().Code(), 200);
    const std::string first = LastCode();
    Advance(30);
    auto tooSoon = Find();
    EXPECT_EQ(tooSoon.Code(), ResultCodes::kSecureCodeTooSoon);
    EXPECT_NE(tooSoon.Message().find("30 seconds"), std::string::npos) << tooSoon.Message();
    EXPECT_EQ(server_.OutboxCodes(kEmail).size(), 1u);

    Advance(31);
    // The wait counts from the code sent at 0 seconds: 30 + 31 = 61 is enough, although the
    // refused request came only 31 seconds ago.
    ASSERT_EQ(Find().Code(), 200);
    ASSERT_EQ(server_.OutboxCodes(kEmail).size(), 2u);
    const std::string second = LastCode();
    // Two random codes may be equal, and then the first would rightly be accepted, so the check
    // applies only when they differ.
    if (second != first) {
        EXPECT_EQ(Reset(first).Code(), ResultCodes::kWrongSecureCode);
    }
    EXPECT_EQ(Reset(second).Code(), 200);
}

TEST_F(SecureCode, UnknownOrInvalidAddressesGetNoCode) {
    EXPECT_EQ(Find("stranger@example.com").Code(), ResultCodes::kNoSuchEmail);
    EXPECT_EQ(Find("not an address").Code(), ResultCodes::kInvalidAccountData);
    EXPECT_TRUE(server_.OutboxCodes("stranger@example.com").empty());
    // A too-short new password is refused before the code is looked at, and the code stays usable.
    ASSERT_EQ(Find().Code(), 200);
    EXPECT_EQ(Reset(LastCode(), "short").Code(), ResultCodes::kInvalidAccountData);
    // No Find ran in between, so LastCode returns the same code that came with the short password.
    EXPECT_EQ(Reset(LastCode()).Code(), 200);
}

TEST(SecureCodeOutboxFile, AnUnwritableOutboxWithdrawsTheCode) {
    TempFolder folder;
    ServerOptions options = TestServer::Defaults();
    // The parent folder is never created, so opening the file fails. TestServer replaces only an
    // empty outbox path and leaves this one alone.
    options.outbox = folder.File("missing-folder/outbox.txt");
    TestServer server(options);
    server.RegisterAndLogin(kEmail, "oldpassword");
    ThreadSafeLog log;
    auto reply = server.PostPlain(kFind, {{"email", kEmail}});
    EXPECT_EQ(reply.Code(), ResultCodes::kServerError);
    EXPECT_FALSE(reply.Message().empty());
    EXPECT_TRUE(log.Contains("[error] outbox: cannot write"));
    // Withdrawn, so asking again is not held back by the rate limit.
    EXPECT_EQ(server.PostPlain(kFind, {{"email", kEmail}}).Code(), ResultCodes::kServerError);
}

}  // namespace
}  // namespace server::test
