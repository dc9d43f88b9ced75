/*
 * Drives the account client directly, not through its dialogs, against a server of each test's
 * own, and checks what a request leaves behind: the answer's code, the signed-in state, stored
 * preferences and timers. A ServerWorld holds the server, the run that advances the game and the
 * client; an Answer records how often its callback ran and the last response, and is read once
 * Wait has let time pass. Preferences carry state from step to step under keys that end in a
 * suffix, "userY" for the guest and the e-mail for an account. The currency test also replaces the
 * World while the server keeps running.
 */
#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "account/currency/CurrencyCountry.h"
#include "account/currency/CurrencyTestButton.h"
#include "account/pay/WebPayManager.h"
#include "account/ui/LoginUIManager.h"
#include "engine/core/Log.h"
#include "engine/fui/GRoot.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpModule.h"
#include "framework/timer/STimer.h"
#include "framework/util/Util.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace account_e2e {
namespace {

using namespace UserLogin;

// The steps build on one another: the refused login needs the registered account, the token and
// coin requests need the session, and the logout checks look at what the login set up.
TEST(AccountE2eTest, RegisterLogInAndLogOut) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    // Starts before the first request, so the searches below, the one for the token included,
    // cover the whole conversation with the service.
    engine::LogCapture log;
    LoginNetManager& client = w.Client();

    // Register and Login wait for the answer themselves, so the result can be read on the next
    // line. The Send calls further down return first, and most need Wait before their Answer holds
    // anything.
    auto registered = w.Register("player@example.com", "hunter22");
    EXPECT_EQ(registered.code, 200) << registered.message;
    EXPECT_EQ(client.account(), "player@example.com");  // registered, not signed in
    EXPECT_FALSE(client.isLogin());
    EXPECT_EQ(w.Register("player@example.com", "other-pass").code, 1002101);  // the e-mail is taken

    auto wrong = w.Login("player@example.com", "not-the-password");
    // The call count comes first, because without a callback the last answer would hold no
    // response worth checking.
    ASSERT_EQ(wrong.calls, 1);
    EXPECT_NE(wrong.last.code, 200);
    EXPECT_FALSE(wrong.last.message.empty());
    EXPECT_FALSE(client.isLogin());
    EXPECT_EQ(client.account(), "player@example.com");
    // The error handler is called by hand with the server's refusal and an empty request. No
    // dialog is opened here, so the captured log line shows which fields would be marked.
    LoginNetSendLogin tried;
    LoginNetManager::OnLoginError(tried, wrong.last);
    EXPECT_TRUE(log.Contains("dialog: LoginDialog (marked wrong: Email | Pwd)")) << log.Text();

    auto login = w.Login("player@example.com", "hunter22");
    ASSERT_EQ(login.calls, 1);
    ASSERT_EQ(login.last.code, 200) << login.last.message;
    EXPECT_EQ(client.loginId(), login.last.dataObject->id);
    EXPECT_FALSE(client.liveUserId().empty());
    EXPECT_TRUE(client.isLogin());
    // The recharge timer lives as long as the session: it is there after the login and must be
    // gone after the logout below.
    EXPECT_TRUE(STimer::HasTimer(WebPayManager::WebRechargeTimer));
    // First login of a fresh install: slot 1, under the account's suffix.
    EXPECT_EQ(engine::Preferences::GetInt(client.loginId() + "player@example.com"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("cur_login_indexplayer@example.com"), 1);
    EXPECT_EQ(engine::Preferences::GetString("cur_login_idplayer@example.com"), client.loginId());

    Answer<LoginNetBackRefreshToken> refreshed;
    ASSERT_TRUE(client.SendRefreshToken(refreshed.Callback()));
    ASSERT_TRUE(w.Wait(refreshed));
    EXPECT_EQ(refreshed.last.code, 200);
    // Stops the test here if the answer has no data, since the next lines dereference it.
    ASSERT_TRUE(refreshed.last.dataObject);
    EXPECT_FALSE(refreshed.last.dataObject->token.empty());
    EXPECT_GT(refreshed.last.dataObject->expireTime, 0);
    EXPECT_FALSE(log.Contains(refreshed.last.dataObject->token)) << "tokens must not reach the log";

    // The coin report, read back from the service's coin path.
    client.AddGoldHttp(250);
    // AddGoldHttp is given no callback, so the requesting flag tells when the report is done.
    // Seeing it true first keeps the wait below from passing before a request has begun.
    EXPECT_TRUE(client.isRequesting());
    ASSERT_TRUE(w.run.RunUntil([&] { return !client.isRequesting(); }));
    // The same type serves as the question, with the user id filled in, and as the answer, with
    // the coins.
    LoginNetGetGetCoin ask;
    ask.userId = client.loginId();
    // Empty until bytes arrive. A callback that brings no bytes leaves it empty too, so the wait
    // below then fails at its time limit.
    std::optional<std::string> coinBytes;
    client.DoSendRequest(
        LoginNetType::GetCoin, client.RequestDataToJson(&ask),
        [&](std::optional<std::string> bytes) { coinBytes = std::move(bytes); }, false);
    ASSERT_TRUE(w.run.RunUntil([&] { return coinBytes.has_value(); }));
    auto coins = LoginNetManager::ByteToResponseData<LoginNetGetGetCoin>(coinBytes);
    EXPECT_EQ(coins.code, 200);
    // The account is new and has reported coins once, so the total equals that one report, 250.
    // The answer carries it twice, at the top level and inside the data object.
    EXPECT_EQ(coins.goldCoin, 250);
    ASSERT_TRUE(coins.dataObject);
    EXPECT_EQ(coins.dataObject->goldCoin, 250);

    Answer<bool> loggedOut;
    // Logging out answers before the call returns, so one call is counted without a Wait.
    ASSERT_TRUE(client.SendLogout(loggedOut.Callback()));
    EXPECT_EQ(loggedOut.calls, 1);
    EXPECT_EQ(loggedOut.last.code, 200);
    EXPECT_FALSE(client.isLogin());
    EXPECT_EQ(client.account(), "");
    EXPECT_FALSE(STimer::HasTimer(WebPayManager::WebRechargeTimer));
    // Slot 1 went to the account, so the guest now stands at slot 2, both as the highest index and
    // as the current slot.
    EXPECT_EQ(engine::Preferences::GetInt("user_indexuserY"), 2);
    EXPECT_EQ(engine::Preferences::GetInt("cur_login_indexuserY"), 2);
    // With nobody signed in the call is turned down on the spot: it returns false and leaves the
    // callback alone, so the count stays at 1.
    EXPECT_FALSE(client.SendLogout(loggedOut.Callback()));
    EXPECT_EQ(loggedOut.calls, 1);
}

TEST(AccountE2eTest, SecureCodeResetAndLoginWithTheNewPassword) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    LoginNetManager& client = w.Client();
    ASSERT_EQ(w.Register("forgetful@example.com", "old-password").code, 200);

    Answer<LoginEmpty> sent;
    LoginNetSendGetSecureCode ask;
    ask.email = "forgetful@example.com";
    ASSERT_TRUE(client.SendGetSecureCode(ask, sent.Callback()));
    ASSERT_TRUE(w.Wait(sent));
    ASSERT_EQ(sent.last.code, 200) << sent.last.message;
    // The answer has no data to read the code from, so it is taken from the server. One entry is
    // expected because one request has been accepted so far.
    std::vector<std::string> codes = w.server.SecureCodes("forgetful@example.com");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].size(), 6u);

    // Asking again at once is refused by the rate limit; the code in hand stays valid.
    Answer<LoginEmpty> again;
    ASSERT_TRUE(client.SendGetSecureCode(ask, again.Callback()));
    ASSERT_TRUE(w.Wait(again));
    EXPECT_NE(again.last.code, 200);
    EXPECT_FALSE(again.last.message.empty());

    // The wrong code must differ from the real one: it is "000000", or "111111" if the service
    // happened to issue "000000". It goes first, which also shows that a failed try does not use
    // up the real code.
    struct Attempt {
        std::string code;
        int expected;
    } attempts[] = {{codes[0] == "000000" ? "111111" : "000000", 1002201}, {codes[0], 200}};
    for (const Attempt& a : attempts) {
        Answer<LoginNetBackResetPwd> reset;
        LoginNetSendResetPwd data;
        data.email = "forgetful@example.com";
        data.captcha = a.code;
        data.newPassword = "new-password";
        ASSERT_TRUE(client.SendResetPwd(data, reset.Callback()));
        ASSERT_TRUE(w.Wait(reset));
        EXPECT_EQ(reset.last.code, a.expected) << reset.last.message;
        // Holds for both attempts: even a successful reset changes only the password and signs
        // nobody in.
        EXPECT_FALSE(client.isLogin());
    }

    // The old password must stop working, or the login after it would not prove that the password
    // was replaced.
    EXPECT_NE(w.Login("forgetful@example.com", "old-password").last.code, 200);
    auto login = w.Login("forgetful@example.com", "new-password");
    EXPECT_EQ(login.last.code, 200) << login.last.message;
    EXPECT_TRUE(client.isLogin());
}

TEST(AccountE2eTest, VisitorLoginRemembersTheVisitor) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    engine::LogCapture log;
    LoginNetManager& client = w.Client();

    Answer<LoginNetBackVisitorLogin> first;
    ASSERT_TRUE(client.SendVisitorLogin(first.Callback()));
    ASSERT_TRUE(w.Wait(first));
    ASSERT_EQ(first.last.code, 200) << first.last.message;
    ASSERT_TRUE(first.last.dataObject);
    EXPECT_FALSE(first.last.dataObject->token.empty());
    EXPECT_EQ(client.loginId(), first.last.dataObject->id);
    EXPECT_EQ(LoginUIManager::GetLastVistorUserId(), client.loginId());
    // Counted before the second login, which may show a tip of its own; one login must show
    // exactly one.
    EXPECT_EQ(log.Count("big tip: Login Successful"), 1) << log.Text();

    // The next visitor login names the remembered visitor and gets the same account back.
    Answer<LoginNetBackVisitorLogin> second;
    ASSERT_TRUE(client.SendVisitorLogin(second.Callback()));
    ASSERT_TRUE(w.Wait(second));
    ASSERT_EQ(second.last.code, 200);
    EXPECT_EQ(second.last.dataObject->id, first.last.dataObject->id);
}

TEST(AccountE2eTest, ServerSideDeletion) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    LoginNetManager& client = w.Client();
    ASSERT_EQ(w.Register("leaving@example.com", "hunter22").code, 200);
    ASSERT_EQ(w.Login("leaving@example.com", "hunter22").last.code, 200);
    // Stored by hand so that there is something to clear when the empty values are checked after
    // the deletion.
    LoginUIManager::SetLastUserAccount("leaving@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");

    Answer<bool> deleted;
    ASSERT_TRUE(client.SendDeleteAccount(deleted.Callback()));
    ASSERT_TRUE(w.Wait(deleted));
    EXPECT_EQ(deleted.last.code, 200);
    EXPECT_FALSE(deleted.last.dataObject);  // the answer carries only the code
    EXPECT_FALSE(client.isLogin());
    EXPECT_EQ(client.account(), "");
    EXPECT_EQ(LoginUIManager::GetLastUserAccount(), "");
    EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "");
    // The guest moves on to slot 2, as after a logout. The refused deletion at the end must leave
    // it there and not raise it to 3.
    EXPECT_EQ(engine::Preferences::GetInt("user_indexuserY"), 2);

    EXPECT_NE(w.Login("leaving@example.com", "hunter22").last.code, 200);

    // Deleting while nobody is signed in is refused by the server and changes nothing.
    Answer<bool> refused;
    // Unlike a logout without a session, this request does go out: the call returns true and the
    // refusal arrives as an answer.
    ASSERT_TRUE(client.SendDeleteAccount(refused.Callback()));
    ASSERT_TRUE(w.Wait(refused));
    EXPECT_NE(refused.last.code, 200);
    EXPECT_EQ(engine::Preferences::GetInt("user_indexuserY"), 2);
}

TEST(AccountE2eTest, AccountSlotsAndTheRestartOnASlotChange) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    LoginNetManager& client = w.Client();
    const std::string email = "slots@example.com";
    ASSERT_EQ(w.Register(email, "hunter22").code, 200);

    // The steps share one server and one preference store, so their order matters. The first gives
    // the account slot 1, the second finds it unchanged, and the third pretends slot 3 is current,
    // so returning to slot 1 is a change. That step must stay last, as nothing in the loop clears
    // a restart request.
    struct Step {
        const char* what;
        int presetCurrentSlot;  // 0: leave the stored current slot alone
        // False means the login ends in a restart: its callback stays silent, although the client
        // is signed in and the slots are already written.
        bool callback;
        int slotAfter;
    } steps[] = {
        {"first login", 0, true, 1},
        {"same account, same slot", 0, true, 1},
        {"the account's slot is not the current one", 3, false, 1},
    };
    for (const Step& s : steps) {
        if (s.presetCurrentSlot) engine::Preferences::SetInt("cur_login_index" + email, s.presetCurrentSlot);
        auto login = w.Login(email, "hunter22");
        EXPECT_EQ(login.calls, s.callback ? 1 : 0) << s.what;
        EXPECT_TRUE(client.isLogin()) << s.what;
        EXPECT_EQ(engine::Preferences::GetInt(client.loginId() + email), s.slotAfter) << s.what;
        EXPECT_EQ(engine::Preferences::GetInt("cur_login_index" + email), s.slotAfter) << s.what;
        if (s.callback) {
            // Two seconds is twice the delay of a restart, so a wrongly scheduled one would show.
            w.run.RunFor(2.0);
            EXPECT_FALSE(engine::Application::RestartRequested()) << s.what;
        } else {
            // The restart comes one second after the answer, on the framework timer.
            w.run.RunFor(0.8);
            EXPECT_FALSE(engine::Application::RestartRequested()) << s.what;
            // 0.8 + 0.4 = 1.2 seconds, just past the moment the restart is due.
            w.run.RunFor(0.4);
            EXPECT_TRUE(engine::Application::RestartRequested()) << s.what;
        }
    }
}

TEST(AccountE2eTest, RegistrationMovesTheGuestsKeysToTheAccount) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    // Written through PlayerPrefsMgr, which adds the current suffix, so this lands in
    // "tutorial_stepuserY". One key of each value type is used, since each must arrive with its
    // type intact.
    PlayerPrefsMgr::SetInt("tutorial_step", 4);
    PlayerPrefsMgr::SetString("nickname", "Kule");
    PlayerPrefsMgr::SetFloat("music_volume", 0.5f);
    // Written in an earlier run: stays with the guest.
    engine::Preferences::SetInt("old_keyuserY", 9);

    ASSERT_EQ(w.Register("new@example.com", "hunter22").code, 200);
    // Registration alone switches the suffix; no login has taken place yet.
    EXPECT_EQ(PlayerPrefsMgr::Suffix(), "new@example.com");
    EXPECT_EQ(engine::Preferences::GetInt("tutorial_stepnew@example.com"), 4);
    EXPECT_EQ(engine::Preferences::GetString("nicknamenew@example.com"), "Kule");
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("music_volumenew@example.com"), 0.5f);
    for (const char* key : {"tutorial_stepuserY", "nicknameuserY", "music_volumeuserY"})
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
    EXPECT_EQ(engine::Preferences::GetInt("old_keyuserY"), 9);
    EXPECT_FALSE(engine::Preferences::HasKey("old_keynew@example.com"));
}

TEST(AccountE2eTest, TheRememberedUserIsLoggedInAtStart) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    ASSERT_EQ(w.Register("back@example.com", "hunter22").code, 200);
    // Back to the guest first, so the credentials below are stored where the automatic login looks
    // for them.
    w.Client().ResetAccount();
    // What a registration dialog remembers, read back by the automatic login from the guest suffix.
    LoginUIManager::SetLastUserAccount("back@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");
    // Takes no callback, so the signed-in state is what the test waits for.
    w.Client().QuiteLoginLastUser();
    ASSERT_TRUE(w.run.RunUntil([&] { return w.Client().isLogin(); }));
    EXPECT_EQ(w.Client().account(), "back@example.com");
}

// The game stopped and started again on the same data folder: a new World, the preference store reopened,
// nothing chosen and nobody signed in.
void Restart(ServerWorld& w) {
    // The World goes before the store is closed, and the new one comes after the process-wide
    // state is cleared. The server is left alone, so registered accounts survive.
    w.run.world.reset();
    engine::Preferences::Close();
    // The same file as before, so stored values outlive the restart.
    engine::Preferences::Open(w.run.folder.File("prefs.sqlite"));
    PlayerPrefsMgr::SetAccountSource(nullptr);
    // Without this, a later registration would still count keys from before the restart as written
    // in this run and move them to the account.
    PlayerPrefsMgr::ForgetWrittenKeys();
    UserLoginObj::ForgetInitialisation();
    currency::Currency::ResetCurrent();
    currency::CurrencyCountry::ResetCycle();
    engine::fui::GRoot::Reset();
    w.run.world = std::make_unique<engine::World>();
    w.run.world->SetRenderingEnabled(false);
    w.run.world->AddModule<engine::HttpModule>();
}

// Shows the main scene as the game does at start: the test button reads the currency before the remembered
// user is logged in again, so it is chosen under the guest's suffix.
engine::fui::GComponent* EnterMainScene() {
    currency::CurrencyTestButton::InitTestModeBtn();
    return currency::CurrencyTestButton::currencyTestBtn();
}

// Test mode (for the currency test button) and the country choice installed, for one test.
struct CurrencyTestMode {
    CurrencyTestMode() { ::Util::SetTestMode(true); }
    // Undoes process-wide state, also when a failed ASSERT leaves the test early. The guard is
    // declared after the ServerWorld and so is destroyed before it.
    ~CurrencyTestMode() {
        ::Util::SetTestMode(false);
        engine::fui::GRoot::Reset();
        currency::Currency::ResetCurrent();
        currency::Currency::SetCountrySource(nullptr);
        currency::CurrencyCountry::ResetCycle();
    }
};

// The country as it should go: the guest has BR, the new account takes over BR, the tester changes
// the account to JP, each restart shows BR until the login brings JP, and signing out returns to
// BR.
TEST(AccountE2eTest, TheCurrencyCountryFollowsTheAccountAcrossARestart) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    CurrencyTestMode testMode;
    // A guest's choice from an earlier run.
    const std::string guestKey = std::string(currency::CurrencyCountry::StoredKey) + "userY";
    const std::string accountKey = std::string(currency::CurrencyCountry::StoredKey) + "rich@example.com";
    // Written straight to the store and followed by a restart, so registration does not move it:
    // the guest key must still read BR at the end.
    engine::Preferences::SetString(guestKey, "BR");
    Restart(w);
    currency::CurrencyCountry::Install();
    ASSERT_NE(EnterMainScene(), nullptr);
    EXPECT_EQ(currency::Currency::GetCountryCode(), "BR");

    ASSERT_EQ(w.Register("rich@example.com", "hunter22").code, 200);
    EXPECT_EQ(engine::Preferences::GetString(accountKey), "BR") << "a new account keeps the country shown";
    ASSERT_EQ(w.Login("rich@example.com", "hunter22").last.code, 200);
    LoginUIManager::SetLastUserAccount("rich@example.com");
    LoginUIManager::SetLastUserPwd("hunter22");
    // The tester picks Japan with the test button.
    for (int press = 0; press < 16 && currency::Currency::GetCountryCode() != "JP"; ++press)
        currency::CurrencyTestButton::SwitchCurrency();
    // The presses are capped at 16, so a list without Japan ends in this failure and not in an
    // endless loop.
    ASSERT_EQ(currency::Currency::GetCountryCode(), "JP");
    EXPECT_EQ(engine::Preferences::GetString(accountKey), "JP");

    // The second start proves that the first one did not write the guest's BR over the account's
    // JP.
    for (int start = 0; start < 2; ++start) {
        Restart(w);
        currency::CurrencyCountry::Install();
        engine::fui::GComponent* button = EnterMainScene();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(currency::Currency::GetCountryCode(), "BR") << "still the guest's before the login";
        w.Client().QuiteLoginLastUser();
        ASSERT_TRUE(w.run.RunUntil([&] { return w.Client().isLogin(); })) << "start " << start;
        EXPECT_EQ(currency::Currency::GetCountryCode(), "JP") << "start " << start;
        EXPECT_EQ(currency::Currency::GetCurrency().Abbr, "JPY");
        // The button was created before the login, under BR, so its label has to follow the change
        // without being rebuilt.
        EXPECT_EQ(button->GetChildAt(1)->text(), "Currency=JP");
        EXPECT_EQ(engine::Preferences::GetString(accountKey), "JP");
    }

    // Signed out, the guest's own choice is back.
    w.Client().ResetAccount();
    EXPECT_EQ(currency::Currency::GetCountryCode(), "BR");
    EXPECT_EQ(engine::Preferences::GetString(guestKey), "BR");
    EXPECT_EQ(engine::Preferences::GetString(accountKey), "JP");
}

}  // namespace
}  // namespace account_e2e
