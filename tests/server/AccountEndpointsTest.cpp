/*
 * Each test starts a server of its own and posts plain JSON to the account routes: registration,
 * login, visitor login, token refresh, coins, logout and deletion. A reply is judged on two
 * levels, the HTTP status and the result code inside the body, and refusals are told apart by the
 * second. Where a request needs a signed-in user, the account id from the login goes along as the
 * last argument of the post. One test looks past the replies and reads the database file itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server::test {
namespace {

using nlohmann::json;

constexpr const char* kRegister = "/hpay/sys/register";
constexpr const char* kLogin = "/hpay/sys/login";

TEST(AccountEndpoints, RegisteredAccountLogsInWithIdAndLiveUserId) {
    TestServer server;
    auto registered = server.PostPlain(kRegister, {{"email", "Player@Example.com"}, {"password", "secret1"}});
    EXPECT_EQ(registered.httpStatus, 200);
    EXPECT_EQ(registered.Code(), 200);
    ASSERT_TRUE(registered.body.contains("timestamp"));
    EXPECT_TRUE(registered.body["timestamp"].is_number_integer());

    // The address is matched without regard to case or surrounding blanks.
    auto login = server.PostPlain(kLogin, {{"email", " player@example.COM"}, {"password", "secret1"}});
    ASSERT_EQ(login.Code(), 200) << login.body;
    ASSERT_TRUE(login.Data().is_object());
    // Registration and login spelt the address differently, so equal ids show that both reached
    // the same account.
    EXPECT_EQ(login.Data()["id"], registered.Data()["id"]);
    std::string liveUserId = login.Data()["liveUserId"].get<std::string>();
    EXPECT_FALSE(liveUserId.empty());
    // A user has two distinct names, id and liveUserId, and a caller must not take one for the
    // other.
    EXPECT_NE(liveUserId, login.Data()["id"].get<std::string>());
    for (const char* member : {"code", "message", "description", "timestamp", "data"}) {
        EXPECT_TRUE(login.body.contains(member)) << member;
    }
}

TEST(AccountEndpoints, RefusalsCarryAMessageAndACodeTheClientTreatsAsAnError) {
    TestServer server;
    server.RegisterAndLogin("taken@example.com", "secret1");
    struct Case {
        const char* path;
        json payload;
        int code;
    };
    // A wrong password, an unknown address and a missing password share one code, so the code does
    // not tell which addresses are registered. The taken address is sent in other letter case and
    // still collides. For new accounts a five-character password is refused while the seven
    // characters of "secret1" pass elsewhere, and an email given as a number is refused as account
    // data.
    const std::vector<Case> cases = {
        {kLogin,
         {{"email", "taken@example.com"}, {"password", "secret2"}},
         ResultCodes::kWrongEmailOrPassword},
        {kLogin,
         {{"email", "nobody@example.com"}, {"password", "secret1"}},
         ResultCodes::kWrongEmailOrPassword},
        {kLogin, {{"email", "taken@example.com"}}, ResultCodes::kWrongEmailOrPassword},
        {kRegister, {{"email", "TAKEN@example.com"}, {"password", "secret9"}}, ResultCodes::kEmailTaken},
        {kRegister, {{"email", "no-at-sign.com"}, {"password", "secret1"}}, ResultCodes::kInvalidAccountData},
        {kRegister,
         {{"email", "sp ace@example.com"}, {"password", "secret1"}},
         ResultCodes::kInvalidAccountData},
        {kRegister, {{"email", "new@example.com"}, {"password", "12345"}}, ResultCodes::kInvalidAccountData},
        {kRegister, {{"email", 42}, {"password", "secret1"}}, ResultCodes::kInvalidAccountData},
    };
    for (const auto& c : cases) {
        auto reply = server.PostPlain(c.path, c.payload);
        // HTTP stays 200: an HTTP error would reach the client as "no answer" and hide the message.
        EXPECT_EQ(reply.httpStatus, 200) << c.payload;
        EXPECT_EQ(reply.Code(), c.code) << c.payload;
        EXPECT_FALSE(reply.Message().empty()) << c.payload;
        EXPECT_TRUE(reply.Data().is_null()) << c.payload;
        // Never one of the forced / rejected login codes, so the client reads it as a plain error.
        for (int special : {1002203, 1002501, 1002502, 1002503}) EXPECT_NE(reply.Code(), special);
    }
}

TEST(AccountEndpoints, PasswordsAreStoredOnlyAsSaltedHashes) {
    TempFolder folder;
    ServerOptions options = TestServer::Defaults();
    options.db = folder.File("accounts.sqlite");
    {
        // The inner block destroys the server, and with it its hold on the database, before the
        // file is read below.
        TestServer server(options);
        server.RegisterAndLogin("hash@example.com", "VerySecretPassword42");
        server.RegisterAndLogin("hash2@example.com", "VerySecretPassword42");
    }
    std::ifstream in(options.db, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the address first proves that the accounts really are in these bytes; without it, an
    // empty or unreadable file would pass the password check that follows.
    ASSERT_NE(bytes.find("hash@example.com"), std::string::npos);
    EXPECT_EQ(bytes.find("VerySecretPassword42"), std::string::npos);
    // Same password, two accounts: two different salts, so two different records.
    std::size_t first = bytes.find("pbkdf2-sha256$");
    ASSERT_NE(first, std::string::npos);
    // The search starts one byte further on, otherwise it would find the first record again.
    std::size_t second = bytes.find("pbkdf2-sha256$", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The marker takes 14 of the 70 characters, so the comparison covers the 56 that follow it.
    // With the same password in both accounts, equal text here would mean a shared salt.
    EXPECT_NE(bytes.substr(first, 70), bytes.substr(second, 70));
}

TEST(AccountEndpoints, VisitorLoginKeepsOneAccountPerVisitorAndNeverHandsOutAnEmailAccount) {
    TestServer server;
    // This id belongs to a password account and is offered to the visitor login at the end of the
    // test.
    const std::string emailAccountId = server.RegisterAndLogin("owner@example.com", "secret1")["id"];
    const char* path = "/hpay/sys/vistorLogin";

    auto first = server.PostPlain(path, {{"uuid", "device-1"}, {"userId", ""}, {"timeZone", "+3"}});
    ASSERT_EQ(first.Code(), 200) << first.body;
    const std::string visitorId = first.Data()["id"];
    EXPECT_FALSE(first.Data()["token"].get<std::string>().empty());

    auto byId =
        server.PostPlain(path, {{"uuid", "another-device"}, {"userId", visitorId}, {"timeZone", "0"}});
    // Either key alone leads back to the visitor: the request before this one had a new device
    // with the known id, this one has the known device without an id.
    auto byDevice = server.PostPlain(path, {{"uuid", "device-1"}, {"userId", ""}, {"timeZone", "0"}});
    EXPECT_EQ(byId.Data()["id"], visitorId);
    EXPECT_EQ(byDevice.Data()["id"], visitorId);
    // The account stays the same but each of these logins issues its own token.
    EXPECT_NE(byId.Data()["token"], first.Data()["token"]);

    // Naming an e-mail account's id gives a fresh visitor, not that account.
    auto hijack =
        server.PostPlain(path, {{"uuid", "device-2"}, {"userId", emailAccountId}, {"timeZone", "0"}});
    ASSERT_EQ(hijack.Code(), 200);
    EXPECT_NE(hijack.Data()["id"], emailAccountId);
    EXPECT_NE(hijack.Data()["id"], visitorId);
}

TEST(AccountEndpoints, TokenRefreshLogoutCoinsAndDeletion) {
    TestServer server;
    const std::string id = server.RegisterAndLogin("coins@example.com", "secret1")["id"];

    auto refreshed = server.PostPlain("/hpay/sys/token/refresh", json::object(), id);
    ASSERT_EQ(refreshed.Code(), 200) << refreshed.body;
    EXPECT_EQ(refreshed.Data()["token"].get<std::string>().size(), 64u);
    // The expiry is held against the clock in seconds, not milliseconds.
    EXPECT_GT(refreshed.Data()["expireTime"].get<std::int64_t>(), server.App().Clock().NowSeconds());

    const std::string coinPath = "/ss-apis/acct/v1.0/extra_user/";
    auto none = server.PostPlain(coinPath + "get_coin", {{"userId", id}, {"goldCoin", 0}}, id);
    EXPECT_EQ(none.Code(), 200);
    // An account that never received coins answers 0 and not an error.
    EXPECT_EQ(none.body["goldCoin"], 0);
    server.PostPlain(coinPath + "add_coin", {{"userId", id}, {"goldCoin", 120}}, id);
    auto added = server.PostPlain(coinPath + "add_coin", {{"userId", id}, {"goldCoin", 30}}, id);
    // The amounts add up, 120 + 30 = 150. The balance is read at the top level of the body here
    // and inside the data below, so both places must be kept filled.
    EXPECT_EQ(added.body["goldCoin"], 150);
    EXPECT_EQ(added.Data()["goldCoin"], 150);
    // Text in place of a number makes the request malformed, whereas the whole numbers refused
    // below get the code for a bad amount.
    EXPECT_EQ(server.PostPlain(coinPath + "add_coin", {{"userId", id}, {"goldCoin", "many"}}, id).Code(),
              ResultCodes::kMalformedRequest);
    // Amounts that would take the balance out of range, or down, are refused as amounts; the balance stays.
    for (json amount : {json(-1), json(-150), json(INT64_MAX), json(INT64_MIN)}) {
        auto refused = server.PostPlain(coinPath + "add_coin", {{"userId", id}, {"goldCoin", amount}}, id);
        // With a balance of 150, adding INT64_MAX would overflow, and -150 would land exactly on
        // 0. The latter is refused too, so a negative amount is not accepted even where the
        // balance would stay in range.
        EXPECT_EQ(refused.Code(), ResultCodes::kBadAmount) << amount << refused.body;
        EXPECT_NE(refused.Message().find("goldCoin"), std::string::npos) << refused.body;
    }
    EXPECT_EQ(server.PostPlain(coinPath + "get_coin", {{"userId", id}, {"goldCoin", 0}}, id).body["goldCoin"],
              150);

    auto logout = server.PostPlain("/hpay/sys/logout", json::object(), id);
    EXPECT_EQ(logout.Code(), 200);
    EXPECT_EQ(logout.Data(), true);

    // The same id is still accepted after the logout, so logging out does not make the account
    // unknown; the deletion does, as the loop below shows.
    auto deleted = server.PostPlain("/hpay/sys/del", json::object(), id);
    EXPECT_EQ(deleted.Code(), 200);
    EXPECT_EQ(deleted.Data(), true);
    EXPECT_EQ(server.PostPlain(kLogin, {{"email", "coins@example.com"}, {"password", "secret1"}}).Code(),
              ResultCodes::kWrongEmailOrPassword);
    // A second deletion is a refusal with a message, not a silent success.
    for (const char* path : {"/hpay/sys/del", "/hpay/sys/token/refresh", "/hpay/sys/logout"}) {
        auto again = server.PostPlain(path, json::object(), id);
        EXPECT_EQ(again.Code(), ResultCodes::kUnknownUser) << path;
        EXPECT_FALSE(again.Message().empty()) << path;
    }
    // Without a login id nothing is touched.
    EXPECT_EQ(server.PostPlain("/hpay/sys/del", json::object()).Code(), ResultCodes::kUnknownUser);
    // The address is free again.
    EXPECT_EQ(server.PostPlain(kRegister, {{"email", "coins@example.com"}, {"password", "secret1"}}).Code(),
              200);
}

}  // namespace
}  // namespace server::test
