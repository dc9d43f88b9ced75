/*
 * Tests the facade the game talks to: the key vocabulary in SdkConst, the switches in SdkTest, the
 * Sdk operations and the identity in GameConfig. An Sdk operation passes its key and filler
 * arguments to Mgr, which asks the bridge and, when logging is on, writes one line; most tests
 * judge the operation by that line. The switches are static and decide what is written, so a test
 * sets them, or runs Init or start-up, before it looks at the log. Without a call to UsePlatform
 * the answers are those of DefaultProxy.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/InstallationId.h"
#include "sdk/SdkFixture.h"
#include "sdk/facade/GameConfig.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/SdkConst.h"

using engine::RuntimePlatform;
using sdk::Sdk;
using sdk::SdkConst;

class FacadeTest : public SdkFixture {};

TEST_F(FacadeTest, TheVocabularyHasEveryKeyWithItsValueInOrderAndTheFourDefaults) {
    // The vocabulary the host SDK speaks, written out here key by key.
    struct Expected {
        // Views are enough here because both texts are string literals, which last as long as the
        // program.
        std::string_view field, key;
    };
    // The table is written out by hand and not derived from SdkConst, so a changed key, name or
    // position fails the test. An added key needs a row here at the same position.
    const Expected expected[] = {
        {"METHOD_ON", "on"},
        {"METHOD_DO", "do"},
        {"METHOD_IS", "is"},
        {"METHOD_JUMP", "jump"},
        {"METHOD_SET", "set"},
        {"METHOD_GET_INT", "getInt"},
        {"METHOD_GET_STRING", "getString"},
        {"METHOD_GET_LONG", "getLong"},
        {"METHOD_GET_FLOAT", "getFloat"},
        {"METHOD_GET_DOUBLE", "getDouble"},
        {"METHOD_GET_OBJECT", "getObject"},
        {"GAME", "game"},
        {"GAME_INIT", "GameInit"},
        {"GAME_ENTER", "gameEnter"},
        {"PRIVACY_CENTER", "privacyCenter"},
        {"TERMS_USE", "termsUse"},
        {"FEEDBACK", "feedback"},
        {"SEND_EMAIL", "sendEmail"},
        {"MARKET", "market"},
        {"URL", "url"},
        {"AMAZON", "amazon"},
        {"LAUNCH_APP", "launchApp"},
        {"ALLOW_GAME_FUN", "allowGameFun"},
        {"HAS_AMAZON", "hasAmazon"},
        {"IS_INSTALLED", "isInstalled"},
        {"UPDATE_USER", "updateUser"},
        {"NETWORK_OK", "networkOk"},
        {"SDK_READY", "sdkReady"},
        {"TEST_CONFIG", "testConfig"},
        {"BUGLY_ID", "bugLyId"},
        {"MEDIA_SOURCE", "mediaSource"},
        {"MEDIA_SOURCE_AD_SET", "mediaSourceAdSet"},
        {"SYS_LANGUAGE_CODE", "sysLanguageCode"},
        {"SYS_COUNTRY_CODE", "sysCountryCode"},
        {"APP_NAME", "appName"},
        {"EMAIL", "email"},
        {"HOST", "host"},
        {"HEADER", "header"},
        {"GA_ID", "gaId"},
        {"PRODUCT_ID", "productId"},
        {"VERSION_NAME", "versionName"},
        {"NOTCH_SCREEN", "notchScreen"},
        {"VERSION_CODE", "versionCode"},
        {"TEST_MODE", "testMode"},
        {"UNITY_LOG", "unityLog"},
        {"COPY_TEXT_TO_CLIPBOARD", "copyTextToClipboard"},
        {"PRINT_LOG", "PrintLog"},
        {"PACKAGE_NAME", "packageName"},
        {"CONFIG_STRING_VALUE", "config_stringValue"},
        {"CONFIG_BOOLEAN_VALUE", "config_booleanValue"},
        {"CONFIG_INT_VALUE", "config_intValue"},
        {"CONFIG_DOUBLE_VALUE", "config_doubleValue"},
        {"AB_STRING_VALUE", "ab_stringValue"},
        {"AB_BOOLEAN_VALUE", "ab_booleanValue"},
        {"AB_HAS_INIT_NTP_TIME", "ab_hasInitNtpTime"},
        {"AB_INT_VALUE", "ab_intValue"},
        {"AB_FLOAT_VALUE", "ab_floatValue"},
        {"AB_ON_FAILED", "ab_onFailed"},
        {"AB_ON_SUCCESS", "ab_onSuccess"},
        {"AB_ON_CURRENT_SERVER_TIME", "ab_onCurrentServerTime"},
        {"AB_NTP_COUNTRY_CODE", "ab_ntpCountryCode"},
        {"AB_NTP_TIME", "ab_ntpTime"},
        {"AD_LOAD_AD", "ad_loadAd"},
        {"AD_LOAD_2_SHOW_BANNER", "ad_load2ShowBanner"},
        {"AD_LOAD_REWARD_AD", "ad_loadRewardAd"},
        {"AD_LOAD_2_SHOW_REWARD", "ad_load2ShowReward"},
        {"AD_LOAD_2_SHOW_NATIVE", "ad_load2ShowNative"},
        {"AD_AD_PAGE_SHOW", "ad_adPageShow"},
        {"AD_AD_PAGE_CLICK", "ad_adPageClick"},
        {"AD_HAD_CACHE", "ad_hadCache"},
        {"AD_SHOW_AD", "ad_showAd"},
        {"AD_CLOSE_AD", "ad_closeAd"},
        {"AD_SHOW_OPEN_AD", "ad_showOpenAd"},
        {"AD_SHOW_REWARD_AD", "ad_showRewardAd"},
        {"AD_SHOW_OR_LOAD_AD", "ad_showOrLoadAd"},
        {"AD_REWARD_AD_TIMES", "ad_rewardAdTimes"},
        {"AD_FULL_AD_TIMES", "ad_fullAdTimes"},
        {"AD_BANNER_VISIBLE", "ad_bannerVisible"},
        {"AD_NATIVE_VISIBLE", "ad_nativeVisible"},
        {"AD_NATIVE_UPDATE_XY_WH", "ad_nativeUpdateXyWh"},
        {"AD_NATIVE_AD_IS_FILL_VIEW", "ad_nativeAdIsFillView"},
        {"AD_ON_AD_CLICKED", "ad_onAdClicked"},
        {"AD_ON_AD_CLOSED", "ad_onAdClosed"},
        {"AD_ON_AD_LOADED", "ad_onAdLoaded"},
        {"AD_ON_AD_FAILED", "ad_onAdFailed"},
        {"AD_ON_AD_SHOW", "ad_onAdShow"},
        {"AD_ON_AD_COLLAPSED", "ad_onAdCollapsed"},
        {"AD_ON_AD_EXPANDED", "ad_onAdExpanded"},
        {"AD_ON_AD_REWARD_VERIFY", "ad_onAdRewardVerify"},
        {"AD_ON_AD_VIDEO_COMPLETE", "ad_onAdVideoComplete"},
        {"AD_ON_AD_VIDEO_STARTED", "ad_onAdVideoStarted"},
        {"TRACK", "track"},
        {"JSON_NAME", "util_getConfigJson"},
        {"FS_INIT", "fs_init"},
        {"FS_CHECK", "fs_check"},
        {"FS_ENTER", "fs_enter"},
        {"FS_APP_LANGUAGE_CODE", "fs_appLanguageCode"},
        {"FS_SHARE_APP_SWITCH", "fs_shareAppSwitch"},
        {"FS_APP_CURRENCY", "fs_appCurrency"},
        {"FS_SET_MAIN_GAME_AND_BASE_WITHDRAW_THRESHOLD", "fs_setMainGameAndBaseWithdrawThreshold"},
        {"FS_SET_FISSION_GAME_WITH_IDS", "fs_setFissionGameWithIDs"},
        {"FS_SET_FISSION_LISTENER", "fs_setFissionListener"}};
    // The loop below indexes both tables with one counter, so a difference in length has to stop
    // the test before anything is read beyond the end.
    ASSERT_EQ(SdkConst::AllKeys().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(SdkConst::AllKeys()[i].field, expected[i].field) << i;
        EXPECT_EQ(SdkConst::AllKeys()[i].key, expected[i].key) << expected[i].field;
    }
    EXPECT_EQ(SdkConst::DEFAULT_INT, -1);
    EXPECT_EQ(SdkConst::DEFAULT_LONG, -1);
    EXPECT_EQ(SdkConst::DEFAULT_FLOAT, -1.0f);
    EXPECT_EQ(SdkConst::DEFAULT_DOUBLE, -1.0);
    // Compares the characters; a plain comparison of the two pointers would depend on where the
    // literals are stored.
    EXPECT_STREQ(SdkConst::DEFAULT_STRING, "");
}

TEST_F(FacadeTest, GetTestReadsTheConfigurationOnEveryCall) {
    struct Case {
        // The optional keeps a configuration that was not set apart from one that is an empty
        // string, though the first two rows expect the default from both.
        std::optional<std::string> config;
        std::string key;
        bool defaultValue;
        bool expected;
    };
    // The default is used when there is no readable document, when the key is empty, or when the
    // value cannot be converted, as with the array [1]. A readable object that merely lacks the
    // key gives the type's own zero value instead: "{}" with a default of true answers false. The
    // number 1 and the text "True" both convert to true.
    const std::vector<Case> cases = {
        {std::nullopt, "log", true, true},
        {"", "log", true, true},
        {"{}", "log", true, false},
        {R"({"log":true})", "log", false, true},
        {R"({"log":false})", "log", true, false},
        {R"({"log":1})", "log", false, true},
        {R"({"log":"True"})", "log", false, true},
        {R"({"log":[1]})", "log", true, true},
        {"not json", "log", true, true},
        {R"({"log":true})", "", false, false},
    };
    for (const auto& c : cases) {
        // The static text is replaced between calls with nothing reloaded in between, so each
        // answer shows that the text was read at that moment.
        SdkTest::_testConfig = c.config;
        EXPECT_EQ(SdkTest::GetTest<bool>(c.key, c.defaultValue), c.expected)
            << (c.config ? *c.config : "<none>") << " / " << c.key;
    }
    SdkTest::_testConfig = R"({"n":7,"s":"x","f":2.5})";
    EXPECT_EQ(SdkTest::GetTest<int>("n", -1), 7);
    // The same rule for other types: a missing key gives 0 and not the default -1, while the text
    // "x" under "s" cannot become an int and does give -1. For strings a missing key gives an
    // empty text and not "d".
    EXPECT_EQ(SdkTest::GetTest<int>("missing", -1), 0);
    EXPECT_EQ(SdkTest::GetTest<int>("s", -1), -1);
    EXPECT_EQ(SdkTest::GetTest<std::string>("s", "d"), "x");
    EXPECT_EQ(SdkTest::GetTest<std::string>("missing", "d"), "");
    EXPECT_EQ(SdkTest::GetTest<double>("f", 0.0), 2.5);
}

TEST_F(FacadeTest, InitTurnsTheSwitchesOnAsTheBridgeSays) {
    const std::vector<std::pair<RuntimePlatform, bool>> cases = {{RuntimePlatform::Desktop, true},
                                                                 {RuntimePlatform::Android, false},
                                                                 {RuntimePlatform::IPhone, false}};
    // The platform decides the bridge, and the bridge's testConfig answer decides the switches:
    // DefaultProxy answers true for log and testmode, FixedAndroidProxy false for both.
    for (const auto& [platform, on] : cases) {
        UsePlatform(platform);
        engine::LogCapture capture;
        SdkTest::Init();
        EXPECT_EQ(SdkTest::IsNeedLog(), on);
        EXPECT_EQ(SdkTest::TestMode.load(), on);
        // ::Util and sdk::Util are two different classes; Init has to bring the flags of both into
        // line with the bridge's answer.
        EXPECT_EQ(::Util::IsTestMode(), on) << "the framework's test buttons follow the SDK's test mode";
        EXPECT_EQ(sdk::Util::IsLog.load(), on);
        // The line about testConfig is itself subject to the switch that Init has just set, so it
        // appears on the desktop and is missing on the devices.
        EXPECT_EQ(capture.Contains("UBridge:testConfig--"), on);
        if (on) {
            EXPECT_TRUE(capture.Contains("NeedLog=TrueTestMode=True"));
        }
    }
}

TEST_F(FacadeTest, SwitchesOnlyTurnOnDuringInitAndTheSettersTellTheBridge) {
    // Raises the framework's own flag through the setter, so that the check after
    // SetTestMode(false) sees a real change from on to off.
    SdkTest::SetTestMode(true);
    UsePlatform(RuntimePlatform::Android);
    // Set directly, without telling the bridge. The Android document says false for testmode, so
    // the value after Init shows that Init can raise this switch but does not lower it.
    SdkTest::TestMode = true;
    SdkTest::Init();
    EXPECT_TRUE(SdkTest::TestMode.load()) << "Init keeps a switch that is already on";
    EXPECT_TRUE(sdk::Util::IsLog.load());

    // Logging must be on here, or the line that proves the setter told the bridge would not be
    // written.
    SdkTest::NeedLog = true;
    engine::LogCapture capture;
    SdkTest::SetTestMode(false);
    EXPECT_TRUE(capture.Contains("[Set]--testMode--0--False--"));
    EXPECT_FALSE(::Util::IsTestMode());
    // The setter lowers the logging switch before its request goes out, so the request leaves no
    // line behind, in contrast to testMode above.
    SdkTest::SetUnityLog(false);
    EXPECT_FALSE(SdkTest::IsNeedLog());
    EXPECT_FALSE(capture.Contains("[Set]--unityLog")) << "logging was off by the time the line was due";
}

TEST_F(FacadeTest, StartUpOnTheDesktopAlwaysWarnsTheVersionAndEndsWithGameInit) {
    engine::LogCapture capture;
    Sdk::OnGameInit();
    // The closing line break in the pattern makes sure that nothing follows the version; in the
    // next check it shows that nothing follows "clazz: ".
    EXPECT_TRUE(capture.Contains("[warning] DefaultProxy--Version:SDK_18.1.0\n"));
    EXPECT_TRUE(capture.Contains("[warning] UBridge:clazz: \n"));
    const auto lines = Lines(capture);
    ASSERT_FALSE(lines.empty());
    // The GameInit event has to be the last thing start-up writes, so a step added to OnGameInit
    // that logs must come before it.
    EXPECT_EQ(lines.back(), "[info] UBridge:[On]--GameInit--0--");
    // DefaultProxy answers allowGameFun with true, and SdkAb passes that answer on.
    EXPECT_TRUE(sdk::SdkAb::AllowGameFun());
}

TEST_F(FacadeTest, StartUpOnADeviceWritesOnlyForcedLines) {
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhone}) {
        UsePlatform(platform);
        // The capture starts after the platform is chosen, so the comparison covers the lines of
        // OnGameInit alone.
        engine::LogCapture capture;
        Sdk::OnGameInit();
        EXPECT_FALSE(capture.Contains("FixedAndroidProxy--Version"));
        EXPECT_FALSE(capture.Contains("[On]"));
        // Comparing the whole list proves that this warning is the only line. It is written
        // although logging stays off on both devices, as the last check confirms.
        EXPECT_EQ(Lines(capture), std::vector<std::string>{"[warning] UBridge:clazz: "});
        EXPECT_FALSE(SdkTest::IsNeedLog());
    }
}

TEST_F(FacadeTest, EachOperationSendsItsKeyAndFillers) {
    SdkTest::NeedLog = true;
    // Each row pairs a call with the line it must cause, without the common prefix. An empty
    // argument leaves its separators in place, so a jump without an address shows four hyphens
    // before the 0. The gaId row asks InstallationId for its value while the table is built, so
    // the operation must return the id that already exists. HasAmazon is sent as isInstalled with
    // a package name, not under the hasAmazon key.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { Sdk::OnGameEnter(); }, "[On]--gameEnter--0--"},
        {[] { Sdk::GetNotchScreen(); }, "[GetInt]--notchScreen--0--=>-1"},
        {[] { Sdk::GetVersionCode(); }, "[GetInt]--versionCode--0--=>-1"},
        {[] { Sdk::GetBuglyId(); }, "[GetString]--bugLyId--0--=>"},
        {[] { Sdk::GetAppName(); }, "[GetString]--appName--0--=>Volkaran Dev"},
        {[] { Sdk::GetEmail(); }, "[GetString]--email--0--=>player@volkaran.example"},
        {[] { Sdk::GetSysLanguageCode(); }, "[GetString]--sysLanguageCode--0--=>en"},
        {[] { Sdk::GetSysCountryCode(); }, "[GetString]--sysCountryCode--0--=>US"},
        {[] { Sdk::GetNetCountryCode(); }, "[GetString]--ab_ntpCountryCode--0--=>US"},
        {[] { Sdk::GetHost(); }, "[GetString]--host--0--=>127.0.0.1"},
        {[] { Sdk::GetGaId(); }, "[GetString]--gaId--0--=>" + engine::InstallationId::Get()},
        {[] { Sdk::GetProductId(); }, "[GetString]--productId--0--=>"},
        {[] { Sdk::GetVersionName(); }, "[GetString]--versionName--0--=>"},
        {[] { Sdk::GetPackageName(); }, "[GetString]--packageName--0--=>"},
        {[] { Sdk::GetMediaSource(); }, "[GetString]--mediaSource--0--=>"},
        {[] { Sdk::GetMediaSourceAdSet(); }, "[GetString]--mediaSourceAdSet--0--=>"},
        {[] { Sdk::IsUpdateUser(); }, "[Is]--updateUser--0--=>False"},
        {[] { Sdk::IsSdkReady(); }, "[Is]--sdkReady--0--=>True"},
        {[] { Sdk::IsNetworkOk(); }, "[Is]--networkOk--0--=>True"},
        {[] { Sdk::HasAmazon(); }, "[Is]--isInstalled--0--com.amazon.mShop.android.shopping=>False"},
        {[] { Sdk::LaunchApp("com.x"); }, "[Jump]--launchApp--com.x--0=>True"},
        {[] { Sdk::Jump2Feedback("a@b"); }, "[Jump]--feedback--a@b--0=>True"},
        {[] { Sdk::Jump2SendEmail("a@b"); }, "[Jump]--sendEmail--a@b--0=>True"},
        {[] { Sdk::Jump2PrivacyCenter(""); }, "[Jump]--privacyCenter----0=>True"},
        {[] { Sdk::Jump2TermsUse(""); }, "[Jump]--termsUse----0=>True"},
        {[] { Sdk::Jump2GpMark(); }, "[Jump]--market----0=>True"},
        {[] { Sdk::Jump2Amazon(); }, "[Jump]--amazon----0=>True"},
        {[] { Sdk::CopyTextToClipboard("t"); }, "[Set]--copyTextToClipboard--0--False--t--"},
        {[] { Sdk::GetStringConfig("k"); }, "[GetString]--config_stringValue--0--k=>"},
        {[] { Sdk::GetBoolConfig("k"); }, "[Is]--config_booleanValue--0--k=>False"},
        {[] { Sdk::GetIntConfig("k"); }, "[GetInt]--config_intValue--0--k=>-1"},
        {[] { Sdk::GetDoubleConfig("k"); }, "[GetDouble]--config_doubleValue--0--k=>-1"},
        {[] { Sdk::Log("hello"); }, "hello"},
    };
    // Makes the bridge ahead of the captures, so that lines from its creation cannot be counted
    // against the first operation.
    Mgr::GetBridge();
    for (const auto& [operation, line] : cases) {
        engine::LogCapture capture;
        operation();
        // One call must give exactly one line, which also rules out an operation that asks the
        // bridge twice.
        EXPECT_EQ(Lines(capture), std::vector<std::string>{"[info] UBridge:" + line});
    }
}

TEST_F(FacadeTest, GameConfigIsTheGameIdentityWithTheLivePages) {
    // This is the product id that FixedAndroidProxy's configuration document carries;
    // DefaultProxy's document has 21001. The game's identity is thus independent of the bridge in
    // use.
    EXPECT_EQ(sdk::GameConfig::ProductId, 21017);
    EXPECT_STREQ(sdk::GameConfig::GameName, "Volkaran");
    EXPECT_FALSE(sdk::GameConfig::IsIos);
    EXPECT_EQ(sdk::GameConfig::PrivacyUrl(), "https://volkaran.example/privacy.html");
    EXPECT_EQ(sdk::GameConfig::termUrl(), "https://volkaran.example/terms.html");
    // On the desktop DefaultProxy's own document gives a local address for this service. The value
    // expected here is the one FixedAndroidProxy gives, so GameConfig does not follow the running
    // bridge.
    EXPECT_EQ(sdk::GameConfig::h5TssUrl(), "https://pay.volkaran.example");
}
