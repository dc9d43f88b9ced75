/*
 * Covers the login session: which operations need a signed-in user, how the remembered account and
 * password are kept, and how a login request ends when it fails. A request marks the client as
 * busy at once and finishes in a later frame, so the tests start it, check the busy state and then
 * run frames until it clears. The remembered pair feeds the automatic login, which the start-up
 * object sets off. Several switches here are static, so the order of setting and resetting them
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "account/AccountComponents.h"
#include "account/AccountTestSupport.h"
#include "account/session/CredentialVault.h"
#include "account/session/LoginNetManager.h"
#include "account/session/UserLoginObj.h"
#include "account/ui/LoginUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "framework/assets/SGameCoreAbManager.h"
#include "framework/timer/STimer.h"
#include "sdk/facade/SdkTest.h"
#include "support/LoopbackHttp.h"

namespace UserLogin {
namespace {

using account_test::AccountWorld;

// Without a user the three calls with a callback return false, and that return value is the whole
// answer: the callback is not run, not even later.
TEST(SessionTest, LocalOperationsNeedASignedInUser) {
    AccountWorld run;
    LoginNetManager& client = LoginNetManager::Instance();
    int calls = 0;
    EXPECT_FALSE(client.SendLogout([&](const LoginNetResponseData<bool>&) { ++calls; }));
    EXPECT_FALSE(client.SendAccountDeletion([&](const LoginNetResponseData<bool>&) { ++calls; }));
    EXPECT_FALSE(
        client.SendRefreshToken([&](const LoginNetResponseData<LoginNetBackRefreshToken>&) { ++calls; }));
    client.AddGoldHttp(100);
    // Half a second of frames gives a wrongly queued callback or request the time to show itself.
    run.RunFor(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::Http::InFlight(), 0);
    EXPECT_FALSE(client.isRequesting());
}

TEST(SessionTest, TimeZoneIsTheWholeHoursOfTheStandardOffset) {
    const char* saved = std::getenv("TZ");
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    // POSIX writes the offset with the opposite sign, as the time to add to reach UTC, so
    // "IST-5:30" lies east of it. The half hour is cut off toward zero: +5:30 gives "+5" and -3:30
    // gives "-3", not "-4". Zero has no sign.
    struct Case {
        const char* tz;
        const char* expected;
    } cases[] = {
        {"IST-5:30", "+5"},    // UTC+5:30
        {"UTC0", "0"},         // UTC
        {"BRT3", "-3"},        // UTC-3
        {"NST3:30NDT", "-3"},  // UTC-3:30 with summer time: the standard offset counts
        {"CET-1CEST,M3.5.0,M10.5.0/3", "+1"},
    };
    for (const Case& c : cases) {
        ::setenv("TZ", c.tz, 1);
        EXPECT_EQ(LoginNetManager::GetTimeZone(), c.expected) << c.tz;
    }
    // A variable that was not set is removed again, as an empty TZ is not the same as none. The
    // zone is process-wide and would otherwise carry over into later tests.
    if (saved) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(SessionTest, RememberedPasswordIsSealedAtRestUnderTheGuestSuffix) {
    AccountWorld run;
    // Even while an account is in use, the remembered pair lives where the automatic login reads it.
    PlayerPrefsMgr::SetAccountSource([] { return std::string("player@example.com"); });
    LoginUIManager::SetLastUserAccount("player@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");
    // The preference name ends in the fixed guest suffix "userY" although an account is active;
    // the automatic login runs before it is known who is playing.
    const std::string name = std::string(LoginUIManager::LastPasswordKey) + "userY";
    const std::string stored = engine::Preferences::GetString(name);
    EXPECT_EQ(stored.find("hunter22"), std::string::npos);
    EXPECT_EQ(stored.rfind(CredentialVault::Prefix, 0), 0u) << stored;
    EXPECT_EQ(engine::Preferences::GetString(std::string(LoginUIManager::LastAccountKey) + "userY"),
              "player@example.com");
    // Cuts the 5 letters of "userY" off and puts the account there instead, to show that no second
    // copy was stored under the account's own name.
    EXPECT_FALSE(engine::Preferences::HasKey(name.substr(0, name.size() - 5) + "player@example.com"));
    EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "hunter22");

    struct stat info {};
    ASSERT_EQ(::stat(CredentialVault::KeyFile().c_str(), &info), 0);
    // The mask leaves just the permission bits: the key file may be read and written by its owner
    // and by nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A sealed value opens only under its own name and with this install's key.
    testsupport::ExpectLoggedError notOpened("CredentialVault: the value stored under .* cannot be opened");
    // The three expectations match the failing calls below: a wrong name or a foreign key fails
    // the authentication, and plain text lacks the prefix of a sealed value.
    testsupport::ExpectLoggedError notSealed("CredentialVault: the value stored under .* is not sealed");
    testsupport::ExpectLoggedError failedCheck("AES-GCM decrypt: authentication failed");
    EXPECT_EQ(CredentialVault::Open(stored, "another_key"), std::nullopt);
    EXPECT_EQ(CredentialVault::Open("hunter22", name), std::nullopt);
    account_test::TempFolder otherInstall;
    // Pointing the data folder elsewhere stands for another install with a key of its own. After
    // switching back the same sealed text opens, so the failed attempts did not damage the first
    // key.
    engine::DataFolder::Set(otherInstall.path());
    EXPECT_EQ(CredentialVault::Open(stored, name), std::nullopt);
    engine::DataFolder::Set(run.folder.path());
    EXPECT_EQ(CredentialVault::Open(stored, name), "hunter22");
}

// A minimal game-core record for the version bookkeeping.
struct CoreVersion : ISGameCoreVersion {
    // The one value the test changes; both sub-versions stay at 0 so that they play no part in the
    // result.
    int version = 0;
    int GetVersion() const override { return version; }
    int GetSubVersion() const override { return 0; }
    int GetMinSubVersion() const override { return 0; }
};

TEST(SessionTest, TheCoreConfigurationVersionIsKeptPerAccount) {
    AccountWorld run;
    InstallAccountKeyedCoreStore();
    std::string account = "first@example.com";
    // The source captures the variable by reference, so assigning to account further down switches
    // the player without registering a new source.
    PlayerPrefsMgr::SetAccountSource([&account] { return account; });
    CoreVersion core;
    core.version = 3;
    SGameCoreAbManager::SaveGameCoreVersion(core);
    // The account is appended directly to the key, with no separator, and the bare key must stay
    // unused or the accounts would share one version.
    EXPECT_EQ(engine::Preferences::GetInt("PlayCoreDataVersionfirst@example.com", 0), 3);
    EXPECT_FALSE(engine::Preferences::HasKey("PlayCoreDataVersion"));

    account = "second@example.com";
    EXPECT_EQ(SGameCoreAbManager::GetGameCoreVersion(), 0) << "another account starts with its own version";
    core.version = 5;
    SGameCoreAbManager::SaveGameCoreVersion(core);
    account = "first@example.com";
    EXPECT_EQ(SGameCoreAbManager::GetGameCoreVersion(), 3);
    // The store is static and would keep serving the account-keyed values to later tests, so it is
    // replaced with an empty one.
    SGameCoreAbManager::SetStore({});
}

TEST(SessionTest, AutomaticLoginUsesTheRememberedPairAndResetAccountForgetsIt) {
    AccountWorld run;
    LoginUIManager::SetLastUserAccount("player@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");
    LoginNetManager& client = LoginNetManager::Instance();
    client.QuiteLoginLastUser();
    EXPECT_TRUE(client.isRequesting());
    EXPECT_EQ(client.account(), "player@example.com");
    EXPECT_FALSE(LoginUIManager::IsRequestingTipsShown());  // the automatic login shows no waiting dialog
    // The outcome of the login does not matter here, but the request has to end before the reset
    // below, or the client would still count as busy.
    ASSERT_TRUE(run.RunUntil([&] { return !client.isRequesting(); }));

    client.ResetAccount();
    EXPECT_EQ(client.account(), "");
    EXPECT_EQ(LoginUIManager::GetLastUserAccount(), "");
    EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "");
    // With the remembered pair gone there is nothing to log in with, so the same call that started
    // a request above now starts none.
    client.QuiteLoginLastUser();
    EXPECT_FALSE(client.isRequesting());
    EXPECT_EQ(engine::Http::InFlight(), 0);
}

TEST(SessionTest, AFailedRequestAnswersOnceWithCodeMinusOne) {
    // An account server whose every answer is a JSON text larger than an account answer may be.
    testsupport::LoopbackHttp oversize;
    oversize.server.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        // The body holds 300 * 1024 = 307200 letters, above the 262144 bytes of the limit, and is
        // otherwise a well-formed success answer, so its size is what makes it fail.
        res.set_content("{\"code\":200,\"data\":\"" + std::string(300 * 1024, 'a') + "\"}",
                        "application/json");
    });
    ASSERT_TRUE(oversize.Start());
    // Kept in a named string because the case table stores a bare pointer into it; a temporary
    // would be gone before the loop runs.
    const std::string oversizeBase = oversize.Url();
    struct Case {
        const char* what;
        const char* base;
    } cases[] = {
        {"nothing listens", "http://127.0.0.1:9"},
        {"plain http to another host is refused", "http://account.example.com"},
        {"no service configured", ""},
        {"an answer over 256 KiB", oversizeBase.c_str()},
    };
    for (const Case& c : cases) {
        AccountWorld run(c.base);
        engine::LogCapture log;
        sdk::Util::IsLog = true;
        LoginNetManager& client = LoginNetManager::Instance();
        int calls = 0;
        LoginNetResponseData<LoginNetBackLogin> answer;
        // A value that no case expects, so the -1 checked later must have come from the callback.
        answer.code = 12345;
        LoginNetSendLogin data;
        data.email = "player@example.com";
        data.password = "hunter22";
        ASSERT_TRUE(client.SendLogin(
            data,
            [&](const LoginNetResponseData<LoginNetBackLogin>& r) {
                ++calls;
                answer = r;
            },
            true))
            << c.what;
        EXPECT_TRUE(client.isRequesting()) << c.what;
        EXPECT_TRUE(LoginUIManager::IsRequestingTipsShown()) << c.what;
        // One request at a time.
        EXPECT_FALSE(client.SendLogin(data, nullptr, false)) << c.what;
        EXPECT_FALSE(client.SendVisitorLogin(nullptr)) << c.what;
        ASSERT_TRUE(run.RunUntil([&] { return calls > 0; })) << c.what;
        // Frames go on running after the first answer, since a second callback for the same
        // request could arrive later.
        run.RunFor(0.5);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(answer.code, -1) << c.what;
        EXPECT_EQ(answer.message, "") << c.what;
        EXPECT_FALSE(client.isRequesting()) << c.what;
        EXPECT_FALSE(LoginUIManager::IsRequestingTipsShown()) << c.what;
        EXPECT_EQ(client.loginId(), "") << c.what;
        // The attempted address stays as the current account after a failure, while the login id
        // stays empty because nobody was signed in.
        EXPECT_EQ(client.account(), "player@example.com") << c.what;
        EXPECT_EQ(client.errorResponseCode(), 0) << c.what;  // no HTTP status arrived
        EXPECT_EQ(log.Count("LoginNetManager->Failed:"), 1) << log.Text();
        EXPECT_TRUE(log.Contains("[debug] xqz LoginNetManager:  False")) << log.Text();
        EXPECT_TRUE(log.Contains("[debug] xqz  ->OK: 1111")) << log.Text();
        EXPECT_TRUE(log.Contains("\"password\":\"***\"")) << log.Text();
        // The whole log is searched, because the masked request line proves nothing about the
        // other lines written on the way.
        EXPECT_FALSE(log.Contains("hunter22")) << log.Text();
        EXPECT_TRUE(log.Contains(std::string(", url:") + c.base + "/hpay/sys/login")) << log.Text();
    }
}

TEST(SessionTest, StartUpObjectInitialisesOnceAndLogsTheRememberedUserIn) {
    AccountWorld run;
    LoginUIManager::SetLastUserAccount("player@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");
    engine::LogCapture log;
    int entered = 0;
    engine::GameObject* boot = engine::GameObject::Create("Boot");
    // The listener is registered before the component exists, so it cannot miss the event, which
    // comes with the first frame.
    UserLoginObj::AddEnterMainSceneListener([&] { ++entered; });
    UserLoginObj* first = boot->AddComponent<UserLoginObj>();
    EXPECT_EQ(UserLoginObj::Instance(), first);
    EXPECT_TRUE(UserLoginObj::IsInitialised());
    EXPECT_NE(engine::GameObject::Find("Loom"), nullptr);
    EXPECT_NE(engine::GameObject::Find("[STimer]"), nullptr);
    EXPECT_TRUE(log.Contains("GameInit")) << log.Text();

    // A second component finds the first one in place. It must not take over the instance or
    // repeat the version line, and it is gone from its object after the next frame.
    engine::GameObject* again = engine::GameObject::Create("Boot (2)");
    again->AddComponent<UserLoginObj>();
    EXPECT_EQ(UserLoginObj::Instance(), first);
    EXPECT_EQ(log.Count("--Version:"), 1) << log.Text();

    run.world->RunFrame(1.0 / 60.0);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(first->isEnterMainScene);
    EXPECT_EQ(again->GetComponent<UserLoginObj>(), nullptr);
    // Asks for the client without creating one, so a result that is not null shows that start-up
    // made it.
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->isRequesting());
    EXPECT_EQ(client->account(), "player@example.com");
    ASSERT_TRUE(run.RunUntil([&] { return !client->isRequesting(); }));
    // Another second of frames would reveal a repeated scene event or a second login; both counts
    // must still be one.
    run.RunFor(1.0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(log.Count("xqz  ->OK: 1111"), 1) << log.Text();  // one login request in all
    // The flag is static and outlives this test, so it is switched off before the next one runs.
    sdk::SdkTest::NeedLog = false;
}

}  // namespace
}  // namespace UserLogin
