/*
 * Plays the account, shop and payment dialogs on a headless UI root and compares what the player
 * sees with what the client, the preferences and the service hold. Screen adds the UI to a world
 * and waits for dialogs and tips while frames pass; DialogDriver does the tapping and typing. The
 * world belongs to a ServerWorld with a real server, or is an AccountWorld used without one.
 * Screen must be declared after its world, so that its clean-up runs first. The Chinese strings
 * are names of package items and controller pages, so they must match the UI package exactly.
 * Buttons ignore a second click within an interval, so tests let time pass before tapping one
 * again.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <string>

#include "DialogDriver.h"
#include "E2eSupport.h"
#include "account/api/ApiTransport.h"
#include "account/currency/CurrencyCountry.h"
#include "account/pay/ShopDialog.h"
#include "account/pay/WebPayManager.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/AccountDialog.h"
#include "account/ui/ForgotPasswordDialog.h"
#include "account/ui/LoginBigTips.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginDialogHooks.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/RegisterEmailConfirmDialog.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GList.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Http.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/Preferences.h"
#include "framework/currency/Currency.h"
#include "framework/scenes/SClickGate.h"
#include "framework/scenes/SDialogManager.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "support/LoggedErrors.h"
#include "support/LoopbackListener.h"

namespace account_e2e {
namespace {

using namespace UserLogin;
using engine::fui::GComponent;

// Can be registered anew in each test that needs it, because those tests start a server of their
// own.
constexpr const char* kEmail = "dialog.player@example.com";

// The account dialogs on a headless UI root, over an account layer whose services answer at `run`'s base.
class Screen {
  public:
    explicit Screen(account_test::AccountWorld& run) : run_(run) {
        DialogDriver::AddUiModules(*run.world);
        // Dialogs are built from these packages, so both are loaded before a test opens its first
        // one.
        engine::fui::UIPackage::AddPackage("UserLogin");
        engine::fui::UIPackage::AddPackage("Common");
        LoginDialogHooks::Install();
        // Click intervals are process-wide. Without the reset, a button tapped at the end of one
        // test could ignore the first tap of the next.
        SClickGate::Reset();
        run.RunFor(1.0 / 60.0);  // the UI root joins the UI system in the first frame
    }
    // Dialogs close while the root they hang on still exists, then the root is reset, and only
    // then are the disposed dialogs released. The hooks go last, so they are still installed while
    // the dialogs close.
    ~Screen() {
        SDialogManager::Instance().CloseAll();
        engine::fui::GRoot::Reset();
        SDialogManager::Instance().ReleaseDisposed();
        LoginUiHooks::Set(nullptr);
    }

    // Looks again while frames pass, so the pointer returned comes from the look that ended the
    // wait. On a time-out it is nullptr, which callers check before using the content.
    GComponent* Wait(const char* item, double seconds = 30) {
        GComponent* shown = nullptr;
        run_.RunUntil([&] { return (shown = DialogDriver::Shown("UserLogin", item)) != nullptr; }, seconds);
        return shown;
    }
    // Hidden or disposed counts as gone. It is also true at once for a dialog that never appeared,
    // so it proves a closing only where the dialog was seen or expected before.
    bool WaitGone(const char* item, double seconds = 30) {
        return run_.RunUntil([&] { return DialogDriver::Shown("UserLogin", item) == nullptr; }, seconds);
    }
    // True once a big tip with this text is on the top layer.
    bool WaitTip(const std::string& text, double seconds = 30) {
        return run_.RunUntil(
            [&] {
                // Only direct children of the top layer are compared, by their exact text. A tip
                // that has already vanished is not found, so the wait has to start while it can
                // still be on screen.
                for (const auto& child : engine::fui::GRoot::inst()->topLayer()->children())
                    if (child->text() == text) return true;
                return false;
            },
            seconds);
    }
    // Opens the login dialog, fills both fields and taps "loginBtn"; false when a step could not be done.
    bool LogInWith(const std::string& email, const std::string& password) {
        // True means only that the tap landed. Whether the login succeeded shows later, in a tip
        // or a notice.
        LoginUIManager::OpenDialog<LoginDialog>();
        GComponent* login = Wait("登录界面");
        return login && DialogDriver::Type(login, "emailInput", email) &&
               DialogDriver::Type(login, "pwdInput", password) && DialogDriver::Tap(login, "loginBtn");
    }
    // The content and the controller must exist, as the result of the lookup is used directly; the
    // same goes for the child in Visible.
    static std::string Page(GComponent* content, const char* controller) {
        return content->GetController(controller)->selectedPage();
    }
    static bool Visible(GComponent* content, const char* child) {
        return content->GetChild(child)->visible();
    }

  private:
    // Held by reference: the world must outlive the Screen.
    account_test::AccountWorld& run_;
};

// One account's whole life in one test. Each part starts from the dialogs and the session the part
// before it left, so the parts cannot be reordered.
TEST(LoginDialogFlowTest, RegisterLogOutLogInResetAndDelete) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    Screen screen(w.run);
    LoginNetManager& client = w.Client();

    // The account centre of a guest offers login and registration.
    LoginUIManager::OpenDialog<AccountDialog>();
    GComponent* centre = screen.Wait("用户账号");
    ASSERT_NE(centre, nullptr);
    // The page of the "state" controller tells the two faces of the centre apart: this one for a
    // guest, "登出" once signed in.
    EXPECT_EQ(Screen::Page(centre, "state"), "登录注册");
    ASSERT_TRUE(DialogDriver::Tap(centre, "regist"));

    GComponent* reg = screen.Wait("注册界面");
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(Screen::Visible(reg, "testBtn"));  // log switch off
    ASSERT_TRUE(DialogDriver::Type(reg, "emailInput", "not an address"));
    EXPECT_TRUE(Screen::Visible(reg, "emailErrorTips"));  // marked on commit
    ASSERT_TRUE(DialogDriver::Type(reg, "emailInput", kEmail));
    EXPECT_FALSE(Screen::Visible(reg, "emailErrorTips"));
    ASSERT_TRUE(DialogDriver::Type(reg, "pwdInput", "hunter22"));
    ASSERT_TRUE(DialogDriver::Type(reg, "pwdConfirmInput", "hunter22"));
    ASSERT_TRUE(DialogDriver::Tap(reg, "signUpBtn"));

    GComponent* confirm = screen.Wait("邮箱确认弹窗");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetChild("email")->text(), kEmail);
    ASSERT_TRUE(DialogDriver::Tap(confirm, "confirm"));
    // One tap on confirm leads to both tips: the registration is followed by a login with the same
    // credentials, without further input.
    ASSERT_TRUE(screen.WaitTip("Register Successful"));
    ASSERT_TRUE(screen.WaitTip("Login Successful"));
    EXPECT_TRUE(client.isLogin());
    EXPECT_EQ(client.account(), kEmail);
    EXPECT_TRUE(screen.WaitGone("登录界面"));  // the login dialog of the automatic login closed itself
    EXPECT_EQ(DialogDriver::Shown("UserLogin", "注册界面"), nullptr);
    EXPECT_TRUE(engine::fui::GRoot::inst()->touchable());  // the waiting dialog is gone

    // Signed in: the centre shows the account; log out.
    LoginUIManager::OpenDialog<AccountDialog>();
    centre = screen.Wait("用户账号");
    EXPECT_EQ(Screen::Page(centre, "state"), "登出");
    EXPECT_EQ(centre->GetChild("email")->text(), kEmail);
    ASSERT_TRUE(DialogDriver::Tap(centre, "logout"));
    ASSERT_TRUE(screen.WaitTip("Logout Successful"));
    EXPECT_FALSE(client.isLogin());

    // The login dialog it opens: a wrong password is marked by the server's refusal, the right one signs in.
    GComponent* login = screen.Wait("登录界面");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(DialogDriver::Type(login, "emailInput", kEmail));
    // Five characters, one short of the minimum of six, so the dialog itself must turn it down.
    ASSERT_TRUE(DialogDriver::Type(login, "pwdInput", "12345"));
    ASSERT_TRUE(DialogDriver::Tap(login, "loginBtn"));
    EXPECT_TRUE(Screen::Visible(login, "pwdErrorTips"));  // too short: nothing sent
    EXPECT_FALSE(client.isRequesting());
    ASSERT_TRUE(DialogDriver::Type(login, "pwdInput", "wrong-password"));
    w.run.RunFor(0.6);  // past the login button's click interval
    ASSERT_TRUE(DialogDriver::Tap(login, "loginBtn"));
    // The same label also shows the length rule, so the text is compared next to tell the server's
    // refusal from it.
    ASSERT_TRUE(w.run.RunUntil([&] { return Screen::Visible(login, "pwdErrorTips"); }));
    // What the player reads: the service's answer, and no format error for fields whose format is fine.
    EXPECT_EQ(login->GetChild("pwdErrorTips")->text(), "Wrong email address or password.");
    EXPECT_FALSE(Screen::Visible(login, "emailErrorTips"));
    EXPECT_EQ(Screen::Page(login->GetChild("emailInput")->asCom(), "state"), "no");
    EXPECT_EQ(Screen::Page(login->GetChild("pwdInput")->asCom(), "state"), "no");
    EXPECT_TRUE(screen.WaitTip("Wrong email address or password.", 1));
    EXPECT_FALSE(client.isLogin());
    // Editing the password again brings its own rule back.
    ASSERT_TRUE(DialogDriver::Type(login, "pwdInput", "abc"));
    // The label was last used for the server's message, so it must get its own text back and not
    // just become visible.
    EXPECT_EQ(login->GetChild("pwdErrorTips")->text(), "The password needs at least 6 characters.");
    EXPECT_FALSE(Screen::Visible(login, "emailErrorTips"));

    // Forgotten password: the secure code from the service's outbox, a wrong one first.
    w.run.RunFor(0.6);
    ASSERT_TRUE(DialogDriver::Tap(login, "forgotBtn"));
    GComponent* forgot = screen.Wait("找回密码界面");
    ASSERT_NE(forgot, nullptr);
    ASSERT_TRUE(DialogDriver::Type(forgot, "emailInput", kEmail));
    ASSERT_TRUE(DialogDriver::Tap(forgot, "confirmBtn"));
    ASSERT_TRUE(screen.WaitTip("Send Secure Code Successful"));
    GComponent* reset = screen.Wait("重置密码界面");
    ASSERT_NE(reset, nullptr);
    // The code is read from the server, as the dialogs never show it. Exactly one is expected,
    // since one was requested.
    auto codes = w.server.SecureCodes(kEmail);
    ASSERT_EQ(codes.size(), 1u);
    const std::string wrongCode = codes[0] == "000000" ? "111111" : "000000";
    ASSERT_TRUE(DialogDriver::Type(reset, "secureCodeInput", wrongCode));
    ASSERT_TRUE(DialogDriver::Type(reset, "pwdInput", "new-secret"));
    ASSERT_TRUE(DialogDriver::Type(reset, "pwdConfirmInput", "new-secret"));
    ASSERT_TRUE(DialogDriver::Tap(reset, "confirmBtn"));
    ASSERT_TRUE(w.run.RunUntil([&] { return Screen::Visible(reset, "secureCodeErrorTips"); }));
    // Only the code is typed again: both password fields keep their text, so the second confirm
    // sends the same new password.
    ASSERT_TRUE(DialogDriver::Type(reset, "secureCodeInput", codes[0]));
    // Lets the confirm button's click interval from the wrong attempt run out.
    w.run.RunFor(0.6);
    ASSERT_TRUE(DialogDriver::Tap(reset, "confirmBtn"));
    // A successful reset goes on to sign in with the new password, which is then also the
    // remembered one.
    ASSERT_TRUE(screen.WaitTip("Login Successful"));
    EXPECT_TRUE(client.isLogin());
    EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "new-secret");

    // Account deletion, confirmed: the service forgets the account and the app ends.
    LoginUIManager::OpenDialog<AccountDialog>();
    centre = screen.Wait("用户账号");
    ASSERT_TRUE(DialogDriver::Tap(centre, "Cancelaccount"));
    GComponent* sure = screen.Wait("ErTips");
    ASSERT_NE(sure, nullptr);
    ASSERT_TRUE(DialogDriver::Tap(sure, "DELETE"));
    ASSERT_TRUE(screen.WaitTip("Cancel Account Successful"));
    EXPECT_FALSE(engine::Application::QuitRequested()) << "the player first reads the tip";
    EXPECT_FALSE(engine::fui::GRoot::inst()->touchable());
    EXPECT_FALSE(engine::Preferences::HasKey(std::string(LoginUIManager::LastAccountKey) + "userY"))
        << "the account's data is gone at once";
    // The quit is delayed so the tip can be read: not yet after 1.5 seconds, but within the five
    // that follow. Until then the root takes no taps.
    w.run.RunFor(1.5);
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(w.run.RunUntil([] { return engine::Application::QuitRequested(); }, 5));
    EXPECT_FALSE(client.isLogin());
    // Asked through the client, not the dialogs, so the refusal shows that the service itself no
    // longer knows the account.
    auto again = w.Login(kEmail, "new-secret");
    ASSERT_EQ(again.calls, 1);
    EXPECT_NE(again.last.code, 200);
}

TEST(LoginDialogFlowTest, AConfirmButtonIgnoresASecondClickAcrossReopening) {
    // No server is needed, because this dialog only reports the click to its callback.
    account_test::AccountWorld run;
    Screen screen(run);
    // Counts callbacks: 1 after the first tap, still 1 after a tap on the reopened dialog, and 2
    // once 1.1 seconds have passed.
    int answers = 0;
    std::function<void(bool)> count = [&](bool) { ++answers; };
    LoginUIManager::OpenDialog<RegisterEmailConfirmDialog>(std::string(kEmail), count);
    ASSERT_TRUE(DialogDriver::Tap(screen.Wait("邮箱确认弹窗"), "confirm"));
    EXPECT_EQ(answers, 1);
    // The same dialog again at once (a double click that reopened it): its confirm button waits out its
    // interval.
    LoginUIManager::OpenDialog<RegisterEmailConfirmDialog>(std::string(kEmail), count);
    GComponent* again = screen.Wait("邮箱确认弹窗");
    // Tap succeeds even though the click is ignored: it reports that the pointer hit the button,
    // not that the button acted.
    ASSERT_TRUE(DialogDriver::Tap(again, "confirm"));
    EXPECT_EQ(answers, 1);
    run.RunFor(1.1);
    ASSERT_TRUE(DialogDriver::Tap(again, "confirm"));
    EXPECT_EQ(answers, 2);
}

TEST(LoginDialogFlowTest, AServiceThatIsDownShowsTheNoNetworkNotice) {
    account_test::AccountWorld run("http://127.0.0.1:9");  // nothing listens there
    Screen screen(run);
    ASSERT_TRUE(screen.LogInWith(kEmail, "hunter22"));
    GComponent* notice = screen.Wait("无网络界面");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(screen.WaitGone("请求中提示", 2));  // the waiting dialog closed
    // The root must take input again before the notice can be tapped; a root left blocked by the
    // waiting dialog would lock the player out.
    EXPECT_TRUE(engine::fui::GRoot::inst()->touchable());
    ASSERT_TRUE(DialogDriver::Tap(notice, "ok"));
    EXPECT_TRUE(screen.WaitGone("无网络界面"));
    EXPECT_NE(DialogDriver::Shown("UserLogin", "登录界面"), nullptr);  // the player can try again
}

TEST(LoginDialogFlowTest, WithoutANetworkNoLoginIsSentOrRemembered) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    Screen screen(w.run);
    // Registered before the network is switched off, so the account exists and only the missing
    // network can stop the login.
    ASSERT_EQ(w.Register(kEmail, "hunter22").code, 200);
    w.Client().ResetAccount();
    // The switch is process-wide, so a guard resets it even when an ASSERT ends the test early.
    struct Offline {
        Offline() { engine::Application::SetOffline(true); }
        ~Offline() { engine::Application::SetOffline(false); }
    } offline;

    ASSERT_TRUE(screen.LogInWith(kEmail, "hunter22"));
    EXPECT_NE(screen.Wait("无网络界面", 2), nullptr);
    // The dialog and the notice alone would not prove this: a request could be under way behind
    // them.
    EXPECT_EQ(engine::Http::InFlight(), 0) << "nothing was sent";
    EXPECT_FALSE(w.Client().isRequesting());
    EXPECT_EQ(LoginUIManager::GetLastUserAccount(), "") << "nothing was remembered";
    EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "");

    // The automatic login of a remembered account waits for a start with a network.
    LoginUIManager::SetLastUserAccount(kEmail);
    LoginUIManager::SetLastUserPwd("hunter22");
    w.Client().QuiteLoginLastUser();
    EXPECT_EQ(engine::Http::InFlight(), 0);
    // Gives a login that had been sent after all the time to be answered, so that it would show in
    // the next check.
    w.run.RunPaced(0.5);
    EXPECT_FALSE(w.Client().isLogin());
}

// The device loses its network (its interfaces list only loopback): the deployment on this machine is still
// reached, so the login goes through; a deployment elsewhere is not, so the login stops at the No Network
// notice before anything is sent or remembered.
TEST(LoginDialogFlowTest, ALostNetworkStillReachesAServiceOnThisMachineButNotOneElsewhere) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    Screen screen(w.run);
    ASSERT_EQ(w.Register(kEmail, "hunter22").code, 200);
    w.Client().ResetAccount();
    struct LostNetwork {
        // Unlike the offline switch in the test above, this replaces only the list of network
        // interfaces, so the outcome depends on where the deployment is.
        LostNetwork() {
            engine::NetworkMonitor::SetInterfaceSource([] {
                return std::vector<engine::NetworkMonitor::Interface>{{"lo", true, true, "127.0.0.1"}};
            });
        }
        // Interface source and deployment file are process-wide, so both are put back, and the
        // configuration is read again so the remote one does not linger.
        ~LostNetwork() {
            engine::NetworkMonitor::SetInterfaceSource({});
            sdk::bridge::DeploymentConfig::SetFile("");
            sdk::bridge::DeploymentConfig::Reload();
        }
    } lost;

    ASSERT_TRUE(screen.LogInWith(kEmail, "hunter22"));
    ASSERT_TRUE(screen.WaitTip("Login Successful"));
    EXPECT_TRUE(w.Client().isLogin());
    // A login starts further requests. They must finish first, or the checks below that nothing is
    // in flight would count them.
    ASSERT_TRUE(w.run.RunUntil([] { return engine::Http::InFlight() == 0; }));  // what the login set off
    w.Client().ResetAccount();
    // The successful login remembered these. Left in place, they would make the checks that
    // nothing was remembered fail for the wrong reason.
    LoginUIManager::SetLastUserAccount("");
    LoginUIManager::SetLastUserPwd("");

    // The deployment elsewhere: its own host, or only the account service its configuration names.
    account_test::TempFolder folder;
    const std::string remote = folder.path() + "/deployment.json";
    // The second deployment has its host on this machine but its account service elsewhere, so a
    // check of the host alone would let the login through.
    for (const char* deployment : {R"({"test": {"host": "sdk.volkaran.example"}})",
                                   R"({"test": {"host": "127.0.0.1",
                                                "config": {"h5_tss_url": "https://pay.volkaran.example"}}})"}) {
        SCOPED_TRACE(deployment);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is reloaded.
        std::ofstream(remote) << deployment;
        sdk::bridge::DeploymentConfig::SetFile(remote);
        sdk::bridge::DeploymentConfig::Reload();
        ASSERT_TRUE(screen.LogInWith(kEmail, "hunter22"));
        GComponent* notice = screen.Wait("无网络界面", 2);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(engine::Http::InFlight(), 0) << "nothing was sent";
        EXPECT_FALSE(w.Client().isLogin());
        EXPECT_EQ(LoginUIManager::GetLastUserAccount(), "") << "nothing was remembered";
        // The notice must be gone before the next round, which would otherwise find this one and
        // pass without a new refusal.
        ASSERT_TRUE(DialogDriver::Tap(notice, "ok"));
        ASSERT_TRUE(screen.WaitGone("无网络界面"));
        w.run.RunFor(0.6);  // past the login button's click interval
    }
}

// A service that takes the connection and never answers.
class SilentService {
  public:
    // The socket listens, but nothing here accepts or reads. The system completes the connection,
    // and the request then waits without an answer.
    SilentService() : fd_(testsupport::ListenOnLoopback(port_)) {}
    ~SilentService() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

  private:
    // Must stay above fd_: members are initialised in the order of declaration, and the call that
    // sets fd_ also fills in the port. The other way round, the port would be set back to 0
    // afterwards.
    int port_ = 0;
    int fd_ = -1;
};

TEST(LoginDialogFlowTest, ASilentServiceEndsTheWaitAtTheTimeOut) {
    SilentService silent;
    ASSERT_NE(silent.port(), 0);
    account_test::AccountWorld run(silent.BaseUrl());
    // Long enough to see the waiting dialog first, and well within the ten seconds allowed for the
    // notice.
    ApiTransport::SetTimeoutSeconds(1.0);
    Screen screen(run);
    LoginUIManager::OpenDialog<ForgotPasswordDialog>();
    GComponent* forgot = screen.Wait("找回密码界面");
    ASSERT_NE(forgot, nullptr);
    ASSERT_TRUE(DialogDriver::Type(forgot, "emailInput", kEmail));
    ASSERT_TRUE(DialogDriver::Tap(forgot, "confirmBtn"));
    // The waiting dialog has to be seen before its disappearance below can mean anything.
    EXPECT_NE(screen.Wait("请求中提示", 1), nullptr);
    EXPECT_FALSE(engine::fui::GRoot::inst()->touchable());  // taps wait for the answer
    EXPECT_NE(screen.Wait("无网络界面", 10), nullptr);
    EXPECT_TRUE(screen.WaitGone("请求中提示", 2));
    EXPECT_TRUE(engine::fui::GRoot::inst()->touchable());
    EXPECT_NE(DialogDriver::Shown("UserLogin", "找回密码界面"), nullptr);  // the player can try again
}

// Registers and signs in kEmail (with `prepare` run once signed in), then opens the goods list and
// answers it: nullptr (with a failure) when any step did not work.
engine::fui::GList* SignInAndOpenTheGoodsList(ServerWorld& w, Screen& screen,
                                              const std::function<void()>& prepare = {}) {
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a function
    // answering a pointer cannot do. Hence the explicit checks with nullptr.
    EXPECT_EQ(w.Register(kEmail, "hunter22").code, 200);
    w.Login(kEmail, "hunter22");
    EXPECT_TRUE(w.Client().isLogin());
    if (!w.Client().isLogin()) return nullptr;
    // Runs between the login and the opening of the dialog: values stored through PlayerPrefsMgr
    // go to the account, and the list is built with the language and currency set here.
    if (prepare) prepare();
    LoginUIManager::OpenDialog<ShopDialog>();
    GComponent* shop = screen.Wait("商店页面");
    EXPECT_NE(shop, nullptr);
    engine::fui::GList* list = shop ? shop->GetChild("itemList")->asList() : nullptr;
    EXPECT_TRUE(list && list->numItems() == 6);
    return list && list->numItems() == 6 ? list : nullptr;
}

TEST(LoginDialogFlowTest, GoodsListPaymentAndRewardDialogOnce) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    Screen screen(w.run);
    engine::fui::GList* list =
        SignInAndOpenTheGoodsList(w, screen, [] { engine::Preferences::SetFloat("para", 10.0f); });
    ASSERT_NE(list, nullptr);
    // The comma groups the thousands here; the German test below expects "+1.000" for the fourth
    // row.
    const char* counts[] = {"+150", "+250", "+500", "+1,000", "+2,200", "+5,000"};
    for (int i = 0; i < 6; ++i) {
        auto* row = list->GetChildAt(i)->asCom();
        EXPECT_EQ(row->GetChild("count")->text(), counts[i]);
        EXPECT_EQ(row->GetChild("icon")->icon(), "ui://UserLogin/内购商品_g_" + std::to_string(i + 1));
    }
    EXPECT_EQ(list->GetChildAt(0)->asCom()->GetChild("btnBuy")->text(), "$1.99");

    ASSERT_TRUE(DialogDriver::Tap(list->GetChildAt(0)->asCom(), "btnBuy"));
    ASSERT_EQ(account_test::OpenedUrls().size(), 1u);
    const std::string address = account_test::OpenedUrls()[0];
    // A plain HTTP client plays the browser: it fetches the page the game opened and posts its
    // form.
    httplib::Client browser("127.0.0.1", w.server.port());
    // Cut from "/pay?" on, since the client already knows the host and port.
    auto page = browser.Get(address.substr(address.find("/pay?")));
    ASSERT_TRUE(page && page->status == 200);
    const std::string marker = "name=\"checkout\" value=\"";
    // Points just behind the opening quote of the value: in name="checkout" value="abc" it is at
    // the a, and the value runs to the next quote. The page must contain the marker, or the
    // position means nothing.
    size_t at = page->body.find(marker) + marker.size();
    auto paid =
        browser.Post("/pay/confirm", "checkout=" + page->body.substr(at, page->body.find('"', at) - at),
                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(paid && paid->status == 200);

    // The game is told nothing about the payment; the reward appears once its own polling has
    // found the order.
    GComponent* reward = screen.Wait("内购奖励");
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(screen.WaitGone("浏览器支付", 1)) << "the wait for the browser ends with the coins";
    EXPECT_EQ(reward->GetChild("reward1")->text(), "+150");
    EXPECT_EQ(Screen::Page(reward, "icon"), "hf");
    EXPECT_FALSE(Screen::Visible(reward, "btnClaim"));
    // 10 set before the list was opened, plus the 150 of the first pack.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para", 0), 160.0f);
    // The claim button is hidden, so the dialog has to close by itself.
    EXPECT_TRUE(screen.WaitGone("内购奖励", 5));
    // More polls: the order is neither credited nor shown again.
    int shownAgain = 0;
    // 11 × 60 frames of 1/60 second make eleven seconds. The look after each frame matters, as a
    // dialog that opened and closed again would be missed by a single check at the end.
    for (int i = 0; i < 11 * 60; ++i) {
        w.run.RunPaced(1.0 / 60.0);
        if (DialogDriver::Shown("UserLogin", "内购奖励")) ++shownAgain;
    }
    EXPECT_EQ(shownAgain, 0);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para", 0), 160.0f);
}

// The amount and currency symbol of a price as either the game or the page writes it ("1,99 $", "$1.99").
struct ReadPrice {
    // "1,99 $" and "$1.99" both become digits "1.99", symbol "$" and amount 1.99. The no-break
    // space goes first, because it is two bytes in UTF-8 and the loop over single bytes would add
    // them to the symbol. Expects one separator at most, the decimal one.
    explicit ReadPrice(std::string text) {
        for (size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
            text.erase(at, std::string("\u00A0").size());
        for (char c : text) {
            // The cast is needed because the bytes of a sign such as € can be negative as char,
            // which isdigit does not allow.
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
            else if (c == ',' || c == '.')
                digits += '.';
            else if (c != ' ')
                symbol += c;
        }
        // Text without digits gives 0, where stod would throw on an empty string.
        amount = std::stod(digits.empty() ? "0" : digits);
    }
    // Kept as text too, since the number alone no longer tells how many decimals were written.
    std::string digits, symbol;
    double amount = 0;
};

// Takes the text between the price element's opening tag and the next closing one. A page without
// it gives "", which reads as the amount 0 and so does not match a real price.
std::string PagePrice(const std::string& html) {
    const std::string open = "<div class=\"price\">";
    const size_t at = html.find(open);
    if (at == std::string::npos) return "";
    const size_t from = at + open.size();
    return html.substr(from, html.find("</div>", from) - from);
}

TEST(LoginDialogFlowTest, InGermanyTheBuyButtonShowsWhatThePageCharges) {
    ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    Screen screen(w.run);
    engine::fui::GList* list = SignInAndOpenTheGoodsList(w, screen, [] {
        engine::Localization::SetLanguage("de");
        PlayerPrefsMgr::SetString(currency::CurrencyCountry::StoredKey, "DE");
        // The currency already chosen is dropped before a new one is generated, so the stored DE
        // takes effect.
        currency::Currency::ResetCurrent();
        currency::CurrencyCountry::GenCurrency("");
    });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(currency::Currency::GetCurrency().Abbr, "EUR");
    EXPECT_EQ(list->GetChildAt(3)->asCom()->GetChild("count")->text(), "+1.000");
    httplib::Client browser("127.0.0.1", w.server.port());
    for (int row : {0, 3}) {
        GComponent* item = list->GetChildAt(row)->asCom();
        const std::string button = item->GetChild("btnBuy")->text();
        const std::string estimate = item->GetChild("estimate")->text();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(estimate.rfind("ca. ", 0), 0u) << "the euro amount is marked as an estimate: " << estimate;
        EXPECT_NE(estimate.find("\u00A0€"), std::string::npos) << estimate;
        // The "ca. " is cut off first, since its dot would be read as a decimal point and its
        // letters as part of the symbol.
        const ReadPrice euros(estimate.substr(std::string("ca. ").size()));
        // Counts from the separator to the end: "1.83" has 4 characters with the dot at 1, so 3
        // remain, the dot and two decimals.
        EXPECT_EQ(euros.digits.size() - euros.digits.find('.'), 3u)
            << "two decimals, as euros are written: " << estimate;

        // Emptied in each round, so the count after the tap covers this row only.
        account_test::OpenedUrls().clear();
        ASSERT_TRUE(DialogDriver::Tap(item, "btnBuy"));
        ASSERT_EQ(account_test::OpenedUrls().size(), 1u);
        const std::string address = account_test::OpenedUrls()[0];
        auto page = browser.Get(address.substr(address.find("/pay?")));
        ASSERT_TRUE(page && page->status == 200) << (page ? page->body : "no page");
        // Both texts are taken apart because they are written differently, the button in the
        // German way and the page in its own; amount and symbol must still agree.
        const ReadPrice shown(button), charged(PagePrice(page->body));
        EXPECT_DOUBLE_EQ(shown.amount, charged.amount) << button << " vs " << PagePrice(page->body);
        EXPECT_EQ(shown.symbol, charged.symbol) << button << " vs " << PagePrice(page->body);
        EXPECT_NE(button.find(','), std::string::npos) << "a German decimal comma: " << button;

        // The wait for the browser, and its way out.
        GComponent* waiting = screen.Wait("浏览器支付", 2);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(Screen::Page(waiting, "opened"), "yes");
        EXPECT_EQ(waiting->GetChild("title")->text(), "Schließe die Zahlung im Browser ab");
        // Tap fails when something lies on top of its target, so the waiting dialog has to go
        // before the next row is tapped.
        ASSERT_TRUE(DialogDriver::Tap(waiting, "closeBtn"));
        ASSERT_TRUE(screen.WaitGone("浏览器支付", 2));
    }

    // No browser at all: the address is there to copy.
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    w.run.RunFor(1.1);  // past the buy button's interval
    // Declared before the tap, because the tap is what logs this error.
    testsupport::ExpectLoggedError noBrowser("no browser could open the payment page");
    ASSERT_TRUE(DialogDriver::Tap(list->GetChildAt(0)->asCom(), "btnBuy"));
    GComponent* waiting = screen.Wait("浏览器支付", 2);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(Screen::Page(waiting, "opened"), "no");
    const std::string address = waiting->GetChild("address")->text();
    EXPECT_EQ(address.rfind(w.server.BaseUrl() + "/pay?", 0), 0u) << address;
    EXPECT_TRUE(Screen::Visible(waiting, "copyBtn"));
    // Emptied so that an address left from earlier cannot satisfy the comparison below.
    engine::Clipboard::SetText("");
    ASSERT_TRUE(DialogDriver::Tap(waiting, "copyBtn"));
    EXPECT_EQ(engine::Clipboard::GetText(), address);
    // The chosen currency is process-wide, so the euro must not carry over into the next test.
    currency::Currency::ResetCurrent();
}

}  // namespace
}  // namespace account_e2e
