/*
 * Puts the local bridges FixedAndroidProxy, DefaultProxy and EmptyProxy to the test, together with
 * the static manager Mgr that picks one of them and forwards string-keyed requests to it. Answers
 * are checked on proxies made directly with Create(), while bridge choice, log lines and page
 * jumps go through Mgr. Adverts are observed through listeners registered with addAction, which
 * receive a key, an int and a string per event. Platform, offline flag, logging switch, advert
 * settings, address opener and deployment file are static state, so a test sets what it needs
 * before asking, and several put the value back before they end.
 */
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/InstallationId.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/bridge/ParamConfigs.h"
#include "sdk/bridge/TextForm.h"

using namespace sdk::bridge;
using engine::RuntimePlatform;

namespace {

using Answer = std::function<std::string(IBridge&)>;

// The key and the extra string are captured by value, because the returned function is called long
// after these parameters are gone. The bool goes through TextForm and comes out as "True" or
// "False", so answers of every type fit the same string columns of the table.
Answer Is(std::string key, std::string str = "") {
    return [=](IBridge& b) { return TextForm::Of(b.Is(key, 0, str)); };
}
Answer GetInt(std::string key, std::string str = "") {
    return [=](IBridge& b) { return TextForm::Of(b.GetInt(key, 0, str)); };
}
Answer GetString(std::string key, std::string str = "") {
    return [=](IBridge& b) { return b.GetString(key, 0, str); };
}
Answer GetFloat(std::string key, std::string str = "") {
    return [=](IBridge& b) { return TextForm::Of(b.GetFloat(key, 0, str)); };
}
Answer JsonMember(std::string key, std::string member) {
    return [=](IBridge& b) {
        auto doc = nlohmann::json::parse(b.GetString(key, 0, ""), nullptr, false);
        if (!doc.is_object()) return std::string("<none>");
        auto it = doc.find(member);
        // dump() writes JSON, not the bare value: a string keeps its quotes, which is why the
        // h5_tss_url rows expect escaped quotes, and a JSON null reads "null", as in the "header
        // product" row for FixedAndroidProxy.
        return it == doc.end() ? std::string("<absent>") : it->dump();
    };
}

// One question and the text expected from FixedAndroidProxy, DefaultProxy and EmptyProxy, in that
// order. The rows are brace-initialised by position, so changing the order of these members
// changes which proxy a column is held against.
struct AnswerCase {
    const char* what;
    Answer answer;
    std::string fixed, deflt, empty;
};

}  // namespace

class BridgeTest : public SdkFixture {};

// Pins two rules: the platform decides the type of the bridge, with Android and iPhone sharing
// FixedAndroidProxy, and the decision is not taken again when the platform changes later.
TEST_F(BridgeTest, TheRunningPlatformChoosesTheBridgeOnce) {
    const std::vector<std::pair<RuntimePlatform, std::string>> cases = {
        {RuntimePlatform::Desktop, "DefaultProxy"},
        {RuntimePlatform::Android, "FixedAndroidProxy"},
        {RuntimePlatform::IPhone, "FixedAndroidProxy"},
    };
    for (const auto& [platform, expected] : cases) {
        // UsePlatform has to do more than set the platform: the loop expects another bridge type
        // after it, while the plain SetPlatform further down must leave the existing bridge in
        // place.
        UsePlatform(platform);
        IBridge* first = &Mgr::GetBridge();
        EXPECT_EQ(first->TypeName(), expected);
        EXPECT_FALSE(Mgr::IsEmptyPackage());
        // Desktop is set behind the manager's back. For the Android and iPhone rows this differs
        // from the platform the bridge was made for, so an equal address shows that GetBridge did
        // not choose again.
        engine::Application::SetPlatform(RuntimePlatform::Desktop);
        EXPECT_EQ(&Mgr::GetBridge(), first) << "the choice is kept for the process";
    }
}

TEST_F(BridgeTest, ProxiesAnswerEachKeyFromTheirTables) {
    // For the ab_ keys the string argument names the entry and the key names the type wanted. One
    // entry can therefore be asked in several ways: fun_rate_switch answers True as a bool and "1"
    // as a string, or False and "0" from EmptyProxy. An absent entry gives False, -1 or an empty
    // string, depending on the type asked, and is the same for all three proxies.
    const std::vector<AnswerCase> cases = {
        {"hadCache", Is("ad_hadCache"), "True", "True", "True"},
        {"networkOk", Is("networkOk"), "True", "True", "True"},
        {"sdkReady", Is("sdkReady"), "True", "True", "True"},
        {"ntp known", Is("ab_hasInitNtpTime"), "True", "True", "True"},
        {"updateUser", Is("updateUser"), "False", "False", "False"},
        {"game fun", Is("allowGameFun"), "True", "True", "False"},
        {"ab bool 1", Is("ab_booleanValue", "fun_rate_switch"), "True", "True", "False"},
        {"ab bool 2", Is("ab_booleanValue", "lucky_gold_switch"), "False", "False", "False"},
        {"ab bool absent", Is("ab_booleanValue", "nope"), "False", "False", "False"},
        {"unknown Is", Is("isInstalled", "x"), "False", "False", "False"},
        {"ab int", GetInt("ab_intValue", "audit_mode_switch"), "2", "2", "0"},
        {"ab int absent", GetInt("ab_intValue", "nope"), "-1", "-1", "-1"},
        {"notch", GetInt("notchScreen"), "-1", "-1", "-1"},
        {"ad counters start", GetInt("ad_fullAdTimes"), "0", "0", "0"},
        {"language", GetString("sysLanguageCode"), "en", "en", "en"},
        {"country", GetString("sysCountryCode"), "US", "US", "US"},
        {"net country", GetString("ab_ntpCountryCode"), "US", "US", "US"},
        {"app name", GetString("appName"), "Volkaran", "Volkaran Dev", "Volkaran Dev"},
        {"email", GetString("email"), "player@volkaran.example", "player@volkaran.example",
         "player@volkaran.example"},
        {"bugly", GetString("bugLyId"), "", "", ""},
        {"host", GetString("host"), "sdk.volkaran.example", "127.0.0.1", ""},
        {"ab string", GetString("ab_stringValue", "fun_rate_switch"), "1", "1", "0"},
        {"ab string absent", GetString("ab_stringValue", "nope"), "", "", ""},
        {"unknown string", GetString("versionName"), "", "", ""},
        {"test config log", JsonMember("testConfig", "log"), "false", "true", "false"},
        {"test config testmode", JsonMember("testConfig", "testmode"), "false", "true", "false"},
        {"header product", JsonMember("header", "product_id"), "null", "21001", "<none>"},
        {"header version", JsonMember("header", "version_code"), "13", "13", "<none>"},
        {"config product", JsonMember("util_getConfigJson", "productId"), "21017", "21001", "<none>"},
        {"config release", JsonMember("util_getConfigJson", "releaseProductId"), "21017", "21001", "<none>"},
        {"config service", JsonMember("util_getConfigJson", "h5_tss_url"), "\"https://pay.volkaran.example\"",
         "\"http://127.0.0.1:18480\"", "<none>"},
        {"ab float", GetFloat("ab_floatValue", "game_gold_switch"), "1", "1", "0"},
        {"ab float absent", GetFloat("ab_floatValue", "nope"), "-1", "-1", "-1"},
        {"unknown float", GetFloat("x"), "-1", "-1", "-1"},
        {"double", [](IBridge& b) { return TextForm::Of(b.GetDouble("x", 0, "")); }, "-1", "-1", "-1"},
        {"long", [](IBridge& b) { return TextForm::Of(b.GetLong("x", 0, "")); }, "-1", "-1", "-1"},
        {"object", [](IBridge& b) { return TextForm::Of(b.GetObject("x", 0, "").IsNull()); }, "True", "True",
         "True"},
        {"other jump", [](IBridge& b) { return TextForm::Of(b.Jump("market", "", 0)); }, "True", "True",
         "True"},
    };
    // The proxies are built directly, without Mgr, so all three can be asked in one run whatever
    // the platform is. They are also fresh, which the "ad counters start" row needs to read 0.
    auto fixed = FixedAndroidProxy::Create();
    auto deflt = DefaultProxy::Create();
    auto empty = EmptyProxy::Create();
    for (const auto& c : cases) {
        // The row's name and the proxy's type are added to the message, since a bare mismatch such
        // as "True" against "False" would not tell which of the many rows failed.
        EXPECT_EQ(c.answer(*fixed), c.fixed) << c.what << " (FixedAndroidProxy)";
        EXPECT_EQ(c.answer(*deflt), c.deflt) << c.what << " (DefaultProxy)";
        EXPECT_EQ(c.answer(*empty), c.empty) << c.what << " (EmptyProxy)";
    }
}

TEST_F(BridgeTest, TheNetworkAnswerFollowsTheDevice) {
    auto proxy = DefaultProxy::Create();
    EXPECT_TRUE(proxy->Is("networkOk", 0, ""));
    engine::Application::SetOffline(true);
    // The answer is kept in a local so that the static offline flag can be cleared before anything
    // is judged. The last check then shows that the same proxy notices the network coming back, so
    // the answer is taken from the device at each request.
    const bool offline = proxy->Is("networkOk", 0, "");
    engine::Application::SetOffline(false);
    EXPECT_FALSE(offline) << "a device without network must say so before anything is sent";
    EXPECT_TRUE(proxy->Is("networkOk", 0, ""));
}

TEST_F(BridgeTest, TheAdvertisingIdIsTheInstallationsOwnAndStable) {
    auto fixed = FixedAndroidProxy::Create();
    auto deflt = DefaultProxy::Create();
    const std::string id = deflt->GetString("gaId", 0, "");
    // 36 characters with a hyphen at index 8 fit the usual text form of a UUID, whose groups are
    // 8-4-4-4-12 digits long with four hyphens between them.
    EXPECT_EQ(id.size(), 36u) << id;
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(fixed->GetString("gaId", 0, ""), id) << "every bridge answers the same device";
    // The id sits in the preferences under one key, which is how two separately made proxies come
    // to give the same answer.
    EXPECT_EQ(engine::Preferences::GetString(engine::InstallationId::kPreferenceKey), id);
    // Across a restart the stored id is answered again.
    engine::Preferences::Close();
    engine::Preferences::Open(folder_ + "/prefs.sqlite");
    // A newly made proxy is asked here, so the id has to come from the reopened file and not from
    // something an older proxy object remembered.
    EXPECT_EQ(DefaultProxy::Create()->GetString("gaId", 0, ""), id);
    // Another installation (a fresh store) gets another id.
    engine::Preferences::Close();
    engine::Preferences::Open(folder_ + "/other.sqlite");
    // This time the old proxy is asked on purpose. It answered the first id earlier, so a
    // different answer now shows that the id follows the open store and is not held in the proxy.
    EXPECT_NE(deflt->GetString("gaId", 0, ""), id);
}

TEST_F(BridgeTest, ServerTimeIsTheCurrentUnixTimeInMilliseconds) {
    using namespace std::chrono;
    auto proxy = DefaultProxy::Create();
    // The answer is bracketed by two readings of the system clock, cut to milliseconds in the same
    // way. No tolerance is needed, and both bounds allow equality because all three readings can
    // fall in the same millisecond.
    const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t answer = proxy->GetLong("ab_ntpTime", 0, "");
    const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(answer, before);
    EXPECT_LE(answer, after);
}

TEST_F(BridgeTest, SetTestJsonChangesLaterAnswersAndTheGameFunDecision) {
    // The decision looks at lucky_gold_switch, then game_gold_switch, then value_state, then zs_k.
    const std::vector<std::pair<nlohmann::ordered_json, bool>> cases = {
        {{{"lucky_gold_switch", 1}}, true},
        {{{"lucky_gold_switch", 2}, {"game_gold_switch", 1}}, true},
        {{{"value_state", 1}}, true},
        {{{"zs_k", 1}}, true},
        {{{"zs_k", 2}, {"game_gold_switch", 0}}, false},
        {nlohmann::ordered_json::object(), false},
    };
    // One proxy serves all rows and is made before the first table is set. The answers can change
    // between rows only if the static table is consulted at the time of the request.
    auto proxy = DefaultProxy::Create();
    for (const auto& [table, expected] : cases) {
        DefaultProxy::SetTestJson(table);
        EXPECT_EQ(proxy->Is("allowGameFun", 0, ""), expected) << table.dump();
    }
}

namespace {
// One event as a listener received it, tagged with the number of that listener. The defaulted
// comparison covers all four members, so whole sequences can be compared at once, including the
// order across listeners.
struct Heard {
    int listener;
    std::string key;
    int intValue;
    std::string strValue;
    bool operator==(const Heard&) const = default;
};
}  // namespace

TEST_F(BridgeTest, AdvertPlaybackDeliversAllEventsOfOneListenerBeforeTheNext) {
    // Holds a factory instead of a proxy, so that each row starts with its own listeners and with
    // advert counters at 0. The flag is what ad_showOrLoadAd answers: EmptyProxy says false and
    // still plays the events.
    struct Case {
        std::function<std::unique_ptr<LocalProxy>()> make;
        bool answer;
    };
    const std::vector<Case> cases = {
        {[] { return FixedAndroidProxy::Create(); }, true},
        {[] { return DefaultProxy::Create(); }, true},
        {[] { return EmptyProxy::Create(); }, false},
    };
    for (const auto& c : cases) {
        auto proxy = c.make();
        std::vector<Heard> heard;
        // The id is captured by value because the loop variable is gone when events arrive, while
        // the record is shared by reference. Listener 1 is added first and is expected to be
        // served first.
        for (int id : {1, 2})
            proxy->addAction(
                SdkAction::OnAction([&heard, id](const std::string& k, int i, const std::string& s) {
                    heard.push_back({id, k, i, s});
                }));
        // The events are already in the record when the request returns, and they carry the
        // request's own int, here 3, with an empty string.
        EXPECT_EQ(proxy->Is("ad_showOrLoadAd", 3, "{}"), c.answer) << proxy->TypeName();
        const std::vector<Heard> expected = {{1, "ad_onAdShow", 3, ""},
                                             {1, "ad_onAdClosed", 3, ""},
                                             {2, "ad_onAdShow", 3, ""},
                                             {2, "ad_onAdClosed", 3, ""}};
        EXPECT_EQ(heard, expected) << proxy->TypeName();
        // The counter counts adverts, not deliveries: two listeners heard the advert and the count
        // is still 1.
        EXPECT_EQ(proxy->GetInt("ad_fullAdTimes", 0, ""), 1);

        heard.clear();
        proxy->Do("ad_load2ShowReward", 2, false, "{}");
        // A rewarded advert has five events, so two listeners make 10 entries. The fatal check
        // stops here on another count, because the index arithmetic below is only meaningful for
        // two runs of five.
        ASSERT_EQ(heard.size(), 10u) << proxy->TypeName();
        const std::vector<std::string> rewarded = {"ad_onAdShow", "ad_onAdVideoStarted",
                                                   "ad_onAdVideoComplete", "ad_onAdRewardVerify",
                                                   "ad_onAdClosed"};
        // Entries 0 to 4 belong to listener 1 and 5 to 9 to listener 2, each in playing order.
        // Entry 7, for example, must be listener 2 with rewarded[2], ad_onAdVideoComplete.
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].listener, i < 5 ? 1 : 2);
            EXPECT_EQ(heard[i].key, rewarded[i % 5]);
            EXPECT_EQ(heard[i].intValue, 2);
        }
        EXPECT_EQ(proxy->GetInt("ad_rewardAdTimes", 0, ""), 1);

        heard.clear();
        proxy->Do("ad_adPageShow", 2, false, "{}");
        // Unlike ad_showOrLoadAd above, this request is answered with true by EmptyProxy as well.
        EXPECT_TRUE(proxy->Is("ad_showOpenAd", 4, ""));
        EXPECT_EQ(heard.size(), 4u)
            << "the page event plays nothing, the open advert two events per listener";
        EXPECT_EQ(proxy->GetInt("ad_fullAdTimes", 0, ""), 1) << "open adverts are not counted";
    }
}

// With a window, the local bridges show their adverts in the game's advert overlay: the reward events
// wait for the countdown and the closed event for the close button.
TEST_F(BridgeTest, WithAWindowAdvertsPlayInTheOverlayAndTheirEventsFollowIt) {
    engine::AdNetwork::Reset();
    // With instant playback off, the advert has to be watched in the overlay, here for two
    // seconds. The settings are static, hence the Reset before and after the test.
    engine::AdNetwork::settings().instant = false;
    engine::AdNetwork::settings().watchSeconds = 2;
    {
        // The inner scope ends the world before the settings are reset. The proxy and the record
        // are declared after the world, so they are gone before it is.
        engine::World world;
        auto proxy = DefaultProxy::Create();
        std::vector<std::string> heard;
        proxy->addAction(SdkAction::OnAction(
            [&heard](const std::string& k, int, const std::string&) { heard.push_back(k); }));
        EXPECT_TRUE(proxy->Is("ad_showRewardAd", 2, ""));
        // Only the events that open the advert arrive within the request itself; the rest depends
        // on the world being stepped.
        EXPECT_EQ(heard, (std::vector<std::string>{"ad_onAdShow", "ad_onAdVideoStarted"}));
        // 2.2 seconds pass the two-second countdown with some margin. Two more events come in, the
        // last of them the reward, which makes four; the closed event is still missing because
        // nobody has pressed the button.
        world.RunFor(2.2);
        EXPECT_EQ(heard.size(), 4u);
        EXPECT_EQ(heard.back(), "ad_onAdRewardVerify");
        engine::GameObject* overlay = engine::GameObject::Find("[Advert]");
        ASSERT_NE(overlay, nullptr);
        overlay->GetComponent<engine::AdOverlay>()->CloseClicked();
        // One frame is stepped between the click and the checks, so the closed event and the
        // removal of the overlay object are both judged after a full frame.
        world.RunFrames(1);
        EXPECT_EQ(heard.back(), "ad_onAdClosed");
        EXPECT_EQ(engine::GameObject::Find("[Advert]"), nullptr);

        // A bridge gone before its advert closes hears nothing more.
        EXPECT_TRUE(proxy->Is("ad_showAd", 1, ""));
        // Counted after the show events of this second advert have arrived, so that any difference
        // later can come only from the closing.
        size_t before = heard.size();
        proxy.reset();
        // The overlay belongs to the world and outlives the bridge that opened it. Closing it now
        // must not reach the destroyed proxy or its listener.
        engine::GameObject::Find("[Advert]")->GetComponent<engine::AdOverlay>()->CloseClicked();
        EXPECT_EQ(heard.size(), before);
    }
    engine::AdNetwork::Reset();
}

TEST_F(BridgeTest, AFailingListenerDoesNotCostTheOthersTheirEvents) {
    auto proxy = DefaultProxy::Create();
    std::vector<Heard> heard;
    proxy->addAction(SdkAction::OnAction([&](const std::string& k, int i, const std::string& s) {
        heard.push_back({1, k, i, s});
        // The throw comes after the event is recorded and only for the first key. The total of 4
        // therefore means that listener 1 was still given its closed event and that listener 2 got
        // both of its own.
        if (k == "ad_onAdShow") throw std::runtime_error("listener broke");
    }));
    proxy->addAction(SdkAction::OnAction([&](const std::string& k, int i, const std::string& s) {
        heard.push_back({2, k, i, s});
    }));
    engine::LogCapture capture;
    EXPECT_TRUE(proxy->Is("ad_showAd", 5, ""));
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_TRUE(capture.Contains("listener broke"));
}

TEST_F(BridgeTest, RemoveActionRemovesByDelegateIdentity) {
    auto proxy = DefaultProxy::Create();
    int calls = 0;
    SdkAction::OnAction kept([&](const std::string&, int, const std::string&) { ++calls; });
    // This listener adds 100, so a failed removal is easy to tell apart: the two events of one
    // advert give 2 when just the other listener remains, and 202 if both were still registered.
    SdkAction::OnAction removed([&](const std::string&, int, const std::string&) { calls += 100; });
    proxy->addAction(kept);
    proxy->addAction(removed);
    // Removal is asked for with a copy, not with the object that was added. The copy has to count
    // as the same delegate, while the other listener, which has the same signature, must not be
    // matched.
    SdkAction::OnAction copy = removed;
    proxy->removeAction(copy);
    proxy->Is("ad_showAd", 1, "");
    EXPECT_EQ(calls, 2);
}

TEST_F(BridgeTest, ManagerWritesOneLinePerRequest) {
    sdk::SdkTest::NeedLog = true;
    // A line is the method in brackets, then key, int and any further arguments joined by "--",
    // and for requests with a result "=>" and its text. Empty arguments keep their separators, so
    // a null object passed to Set leaves a trailing "--", whereas a null answer from GetObject is
    // written as "null".
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { Mgr::On("k", 1, "s"); }, "[info] UBridge:[On]--k--1--s"},
        {[] { Mgr::Do("k", 2, true, "s"); }, "[info] UBridge:[Do]--k--2--True--s"},
        {[] { Mgr::Set("k", 3, false, "s", AnyObject(int32_t{7})); },
         "[info] UBridge:[Set]--k--3--False--s--7"},
        {[] { Mgr::Set("k", 3, false, "s", nullptr); }, "[info] UBridge:[Set]--k--3--False--s--"},
        {[] { Mgr::Is("networkOk", 0, ""); }, "[info] UBridge:[Is]--networkOk--0--=>True"},
        {[] { Mgr::Jump("feedback", "a@b", 4); }, "[info] UBridge:[Jump]--feedback--a@b--4=>True"},
        {[] { Mgr::GetInt("ad_fullAdTimes", 0, ""); }, "[info] UBridge:[GetInt]--ad_fullAdTimes--0--=>0"},
        {[] { Mgr::GetString("sysLanguageCode", 0, ""); },
         "[info] UBridge:[GetString]--sysLanguageCode--0--=>en"},
        {[] { Mgr::GetLong("x", 0, "y"); }, "[info] UBridge:[GetLong]--x--0--y=>-1"},
        {[] { Mgr::GetFloat("x", 0, ""); }, "[info] UBridge:[GetFloat]--x--0--=>-1"},
        {[] { Mgr::GetDouble("x", 0, ""); }, "[info] UBridge:[GetDouble]--x--0--=>-1"},
        {[] { Mgr::GetObject("x", 0, ""); }, "[info] UBridge:[GetObject]--x--0--=>null"},
    };
    // The bridge is made before the first capture, so that whatever its creation may log cannot
    // end up in the one-line comparison of the first row.
    Mgr::GetBridge();
    for (const auto& [request, line] : cases) {
        engine::LogCapture capture;
        request();
        // The complete list of lines is compared, so an extra line fails the row just as a wrong
        // one does.
        EXPECT_EQ(Lines(capture), std::vector<std::string>{line});
    }
}

TEST_F(BridgeTest, PrivateAnswersAreLoggedBySizeOnly) {
    sdk::SdkTest::NeedLog = true;
    // For these two keys the line gives the length of the answer in place of its text. The
    // expected line is built from the answer just received, so it does not depend on the size of
    // the document.
    for (const char* key : {"util_getConfigJson", "header"}) {
        engine::LogCapture capture;
        const std::string answer = Mgr::GetString(key, 0, "");
        ASSERT_FALSE(answer.empty());
        EXPECT_TRUE(capture.Contains(std::string("[GetString]--") + key + "--0--=>[" +
                                     std::to_string(answer.size()) + " bytes]"));
        // h5_tss_url is a member of the configuration document, so its name would turn up in the
        // log if the body were written there.
        EXPECT_FALSE(capture.Contains("h5_tss_url")) << key;
        EXPECT_FALSE(capture.Contains("android_id")) << key;
    }
}

TEST_F(BridgeTest, PrintLogIsForwardedWithoutAManagerLine) {
    sdk::SdkTest::NeedLog = true;
    Mgr::GetBridge();
    engine::LogCapture capture;
    Mgr::Set("PrintLog", 0, false, "text", nullptr);
    EXPECT_EQ(capture.Count("[Set]"), 0);
    // The contrast to PrintLog: the same method with another key does write a line, so the zero
    // above cannot be explained by logging being off.
    Mgr::Set("unityLog", 0, true, "", nullptr);
    EXPECT_EQ(capture.Count("[Set]"), 1);
}

TEST_F(BridgeTest, NothingIsLoggedWhileLoggingIsOffUnlessForced) {
    Mgr::GetBridge();
    engine::LogCapture capture;
    Mgr::On("k", 0, "");
    Mgr::Is("networkOk", 0, "");
    SdkLog::Log("plain");
    SdkLog::LogWarning("warned");
    EXPECT_FALSE(capture.Contains("UBridge:"));
    // The ForceLog tag selects the form that writes whatever the switch says. The arguments are
    // joined without separators: 3, true and 1.5f become "3", "True" and "1.5", and nullptr adds
    // nothing, so "end" follows directly on the last space.
    SdkLog::Log(ForceLog{}, "forced ", 3, " ", true, " ", 1.5f, " ", nullptr, "end");
    EXPECT_TRUE(capture.Contains("[info] UBridge:forced 3 True 1.5 end"));
}

namespace {
// A free function cannot capture a test's locals, so the recorded addresses live in a static
// inside this function. They last from one test to the next, and a test has to clear them before
// it relies on the content.
std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}
// Stands in for the platform's opener: it records the address and reports success, so nothing is
// really opened.
bool RecordOpen(const std::string& url) {
    Opened().push_back(url);
    return true;
}
}  // namespace

TEST_F(BridgeTest, OnDeviceThePagesOpenFromTheConfigurationDocumentReadOnce) {
    Opened().clear();
    engine::Application::SetUrlOpener(&RecordOpen);
    UsePlatform(RuntimePlatform::Android);
    sdk::SdkTest::NeedLog = true;
    // The expected addresses are read straight from the bridge and before the capture starts.
    // Neither the reading nor its log line can then disturb the count of manager requests below.
    const ParamConfigs live = ParamConfigs::FromJson(Mgr::GetBridge().GetString("util_getConfigJson", 0, ""));
    // If this address were empty, comparing it with what was opened would prove little, so the
    // test stops here.
    ASSERT_FALSE(live.privacy_url.empty());
    engine::LogCapture capture;
    // The address handed in is "x", yet the one opened must be privacy_url from the configuration
    // document, as the list below shows.
    EXPECT_TRUE(Mgr::Jump("privacyCenter", "x", 0));
    EXPECT_TRUE(Mgr::Jump("termsUse", "", 0));
    EXPECT_TRUE(Mgr::Jump("privacyCenter", "", 0));
    EXPECT_EQ(Opened(), (std::vector<std::string>{live.privacy_url, live.trems_url, live.privacy_url}));
    EXPECT_EQ(capture.Count("[GetString]--util_getConfigJson"), 1) << "both addresses load together, once";

    Opened().clear();
    // The recorder stays installed for the desktop half, so an empty list means that the bridge
    // did not try to open a page, even though both jumps report success.
    UsePlatform(RuntimePlatform::Desktop);
    EXPECT_TRUE(Mgr::Jump("privacyCenter", "x", 0));
    EXPECT_TRUE(Mgr::Jump("termsUse", "x", 0));
    EXPECT_TRUE(Opened().empty()) << "the editor bridge opens nothing";
    engine::Application::SetUrlOpener(nullptr);
}

TEST_F(BridgeTest, ParamConfigsReadsKnownKeysAndIgnoresTheRest) {
    // Covers four kinds of member in one document: known ones are taken over, null leaves mail as
    // an empty string, the absent pay_url is empty as well, and the unknown "extra" is ignored.
    const ParamConfigs configs = ParamConfigs::FromJson(
        R"({"privacy_url":"p","trems_url":"t","h5_tss_url":"http://h","is_syn_release":1,"mail":null,"extra":5})");
    EXPECT_EQ(configs.privacy_url, "p");
    EXPECT_EQ(configs.trems_url, "t");
    EXPECT_EQ(configs.h5_tss_url, "http://h");
    EXPECT_EQ(configs.is_syn_release, 1);
    EXPECT_EQ(configs.mail, "");
    EXPECT_EQ(configs.pay_url, "");

    engine::LogCapture capture;
    // Text that is not JSON does not throw. It yields an object with empty members and an error
    // line in the log.
    const ParamConfigs broken = ParamConfigs::FromJson("not json");
    EXPECT_EQ(broken.h5_tss_url, "");
    EXPECT_TRUE(capture.Contains("[error] ParamConfigs"));
}

TEST_F(BridgeTest, AMissingDeploymentFileGivesOneErrorAndEmptyAnswers) {
    DeploymentConfig::SetFile(folder_ + "/missing.json");
    auto proxy = DefaultProxy::Create();
    {
        engine::LogCapture capture;
        EXPECT_EQ(proxy->GetString("header", 0, ""), "");
        EXPECT_EQ(proxy->GetString("util_getConfigJson", 0, ""), "");
        EXPECT_EQ(proxy->GetString("host", 0, ""), "");
        // Three requests need the file and the failure is reported once, so the failed load is
        // remembered and not repeated for each request.
        EXPECT_EQ(capture.Count("[error]"), 1);
        EXPECT_TRUE(capture.Contains("missing.json"));
    }
    // The same proxy answers again after this call, so SetFile also drops the remembered result of
    // the earlier load.
    DeploymentConfig::SetFile("");
    EXPECT_FALSE(proxy->GetString("header", 0, "").empty());
}
