/*
 * Fixes the strings that name requests and events between the game and the host, plus the fallback
 * answers for the typed getters. The strings are the contract: a constant can be renamed within
 * the game, but changing its text changes what the other side receives. No two keys have the same
 * text, and a new one must keep it so. Prefixes such as "ab_", "ad_", "config_" and "fs_" separate
 * the larger groups, while keys about the game, app and device have none.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace sdk {

// The key vocabulary shared with the host SDK, and the answers a bridge gives for a key it does not know.
class SdkConst {
  public:
    // One fallback exists for each of the int, float, double, long and string getters; there is
    // none for a bool or an object. A caller cannot tell this value from a real answer of -1,
    // whereas 0 remains a distinct answer.
    static constexpr int32_t DEFAULT_INT = -1;
    // -1 is exact in binary floating point, so an equality test against this constant works, and
    // widening it to double gives exactly DEFAULT_DOUBLE.
    static constexpr float DEFAULT_FLOAT = -1.0f;
    static constexpr double DEFAULT_DOUBLE = -1.0;
    static constexpr int64_t DEFAULT_LONG = -1;
    static constexpr const char* DEFAULT_STRING = "";

    // Protocol method names (keys of the host binding's descriptor).
    static constexpr const char* METHOD_ON = "on";
    // The eleven method names correspond to the eleven request kinds of Mgr and the listener kinds
    // of SdkAction. These constants are pointers, so compare their text through std::string or
    // std::string_view; == between two const char* compares addresses.
    static constexpr const char* METHOD_DO = "do";
    static constexpr const char* METHOD_IS = "is";
    static constexpr const char* METHOD_JUMP = "jump";
    static constexpr const char* METHOD_SET = "set";
    static constexpr const char* METHOD_GET_INT = "getInt";
    static constexpr const char* METHOD_GET_STRING = "getString";
    static constexpr const char* METHOD_GET_LONG = "getLong";
    static constexpr const char* METHOD_GET_FLOAT = "getFloat";
    static constexpr const char* METHOD_GET_DOUBLE = "getDouble";
    static constexpr const char* METHOD_GET_OBJECT = "getObject";

    // Game, app and device.
    static constexpr const char* GAME = "game";
    // Starts with a capital, unlike "gameEnter" below. Letter case is part of the key, so it
    // cannot be worked out from the constant's name.
    static constexpr const char* GAME_INIT = "GameInit";
    static constexpr const char* GAME_ENTER = "gameEnter";
    static constexpr const char* PRIVACY_CENTER = "privacyCenter";
    static constexpr const char* TERMS_USE = "termsUse";
    static constexpr const char* FEEDBACK = "feedback";
    static constexpr const char* SEND_EMAIL = "sendEmail";
    static constexpr const char* MARKET = "market";
    static constexpr const char* URL = "url";
    static constexpr const char* AMAZON = "amazon";
    static constexpr const char* LAUNCH_APP = "launchApp";
    static constexpr const char* ALLOW_GAME_FUN = "allowGameFun";
    static constexpr const char* HAS_AMAZON = "hasAmazon";
    static constexpr const char* IS_INSTALLED = "isInstalled";
    static constexpr const char* UPDATE_USER = "updateUser";
    static constexpr const char* NETWORK_OK = "networkOk";
    static constexpr const char* SDK_READY = "sdkReady";
    static constexpr const char* TEST_CONFIG = "testConfig";
    // The text has a capital L in the middle, which the constant's name does not show.
    static constexpr const char* BUGLY_ID = "bugLyId";
    static constexpr const char* MEDIA_SOURCE = "mediaSource";
    static constexpr const char* MEDIA_SOURCE_AD_SET = "mediaSourceAdSet";
    static constexpr const char* SYS_LANGUAGE_CODE = "sysLanguageCode";
    static constexpr const char* SYS_COUNTRY_CODE = "sysCountryCode";
    static constexpr const char* APP_NAME = "appName";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* HOST = "host";
    static constexpr const char* HEADER = "header";
    static constexpr const char* GA_ID = "gaId";
    static constexpr const char* PRODUCT_ID = "productId";
    static constexpr const char* VERSION_NAME = "versionName";
    static constexpr const char* NOTCH_SCREEN = "notchScreen";
    static constexpr const char* VERSION_CODE = "versionCode";
    static constexpr const char* TEST_MODE = "testMode";
    static constexpr const char* UNITY_LOG = "unityLog";
    static constexpr const char* COPY_TEXT_TO_CLIPBOARD = "copyTextToClipboard";
    // SdkLog::Emit sends information lines under this key through Mgr::Set on iPhone, with the
    // line as the string value. Warnings and errors go to the engine log instead.
    static constexpr const char* PRINT_LOG = "PrintLog";
    static constexpr const char* PACKAGE_NAME = "packageName";

    // Remote configuration.
    static constexpr const char* CONFIG_STRING_VALUE = "config_stringValue";
    // The value type is part of the key as well as of the getter. The four types here match the
    // GetStringConfig, GetBoolConfig, GetIntConfig and GetDoubleConfig operations of Sdk.
    static constexpr const char* CONFIG_BOOLEAN_VALUE = "config_booleanValue";
    static constexpr const char* CONFIG_INT_VALUE = "config_intValue";
    static constexpr const char* CONFIG_DOUBLE_VALUE = "config_doubleValue";

    // A/B values and server time.
    static constexpr const char* AB_STRING_VALUE = "ab_stringValue";
    static constexpr const char* AB_BOOLEAN_VALUE = "ab_booleanValue";
    static constexpr const char* AB_HAS_INIT_NTP_TIME = "ab_hasInitNtpTime";
    static constexpr const char* AB_INT_VALUE = "ab_intValue";
    // The A/B values have a float form and no double, the reverse of the remote configuration keys
    // above.
    static constexpr const char* AB_FLOAT_VALUE = "ab_floatValue";
    // From here the group mixes in outcome and time events, marked by "ab_on", with the plain
    // value keys.
    static constexpr const char* AB_ON_FAILED = "ab_onFailed";
    static constexpr const char* AB_ON_SUCCESS = "ab_onSuccess";
    static constexpr const char* AB_ON_CURRENT_SERVER_TIME = "ab_onCurrentServerTime";
    static constexpr const char* AB_NTP_COUNTRY_CODE = "ab_ntpCountryCode";
    static constexpr const char* AB_NTP_TIME = "ab_ntpTime";

    // Advert requests.
    static constexpr const char* AD_LOAD_AD = "ad_loadAd";
    static constexpr const char* AD_LOAD_2_SHOW_BANNER = "ad_load2ShowBanner";
    static constexpr const char* AD_LOAD_REWARD_AD = "ad_loadRewardAd";
    static constexpr const char* AD_LOAD_2_SHOW_REWARD = "ad_load2ShowReward";
    static constexpr const char* AD_LOAD_2_SHOW_NATIVE = "ad_load2ShowNative";
    // AD appears twice because the first is the group prefix and the second belongs to the name
    // itself, giving "ad_" followed by "adPageShow".
    static constexpr const char* AD_AD_PAGE_SHOW = "ad_adPageShow";
    static constexpr const char* AD_AD_PAGE_CLICK = "ad_adPageClick";
    static constexpr const char* AD_HAD_CACHE = "ad_hadCache";
    static constexpr const char* AD_SHOW_AD = "ad_showAd";
    static constexpr const char* AD_CLOSE_AD = "ad_closeAd";
    static constexpr const char* AD_SHOW_OPEN_AD = "ad_showOpenAd";
    static constexpr const char* AD_SHOW_REWARD_AD = "ad_showRewardAd";
    static constexpr const char* AD_SHOW_OR_LOAD_AD = "ad_showOrLoadAd";
    static constexpr const char* AD_REWARD_AD_TIMES = "ad_rewardAdTimes";
    static constexpr const char* AD_FULL_AD_TIMES = "ad_fullAdTimes";
    static constexpr const char* AD_BANNER_VISIBLE = "ad_bannerVisible";
    static constexpr const char* AD_NATIVE_VISIBLE = "ad_nativeVisible";
    static constexpr const char* AD_NATIVE_UPDATE_XY_WH = "ad_nativeUpdateXyWh";
    static constexpr const char* AD_NATIVE_AD_IS_FILL_VIEW = "ad_nativeAdIsFillView";

    // Advert events from the host.
    static constexpr const char* AD_ON_AD_CLICKED = "ad_onAdClicked";
    // Every event in this group begins with "ad_onAd" and no advert request begins with "ad_on",
    // so the prefix alone tells the two directions apart.
    static constexpr const char* AD_ON_AD_CLOSED = "ad_onAdClosed";
    static constexpr const char* AD_ON_AD_LOADED = "ad_onAdLoaded";
    static constexpr const char* AD_ON_AD_FAILED = "ad_onAdFailed";
    static constexpr const char* AD_ON_AD_SHOW = "ad_onAdShow";
    static constexpr const char* AD_ON_AD_COLLAPSED = "ad_onAdCollapsed";
    static constexpr const char* AD_ON_AD_EXPANDED = "ad_onAdExpanded";
    static constexpr const char* AD_ON_AD_REWARD_VERIFY = "ad_onAdRewardVerify";
    static constexpr const char* AD_ON_AD_VIDEO_COMPLETE = "ad_onAdVideoComplete";
    static constexpr const char* AD_ON_AD_VIDEO_STARTED = "ad_onAdVideoStarted";

    // Tracking and the configuration document.
    static constexpr const char* TRACK = "track";
    // The text shares no word order with the constant's name, so searching for one will not find
    // the other.
    static constexpr const char* JSON_NAME = "util_getConfigJson";

    // Keys defined for the host SDK that no operation of the game sends.
    static constexpr const char* FS_INIT = "fs_init";
    static constexpr const char* FS_CHECK = "fs_check";
    static constexpr const char* FS_ENTER = "fs_enter";
    static constexpr const char* FS_APP_LANGUAGE_CODE = "fs_appLanguageCode";
    static constexpr const char* FS_SHARE_APP_SWITCH = "fs_shareAppSwitch";
    static constexpr const char* FS_APP_CURRENCY = "fs_appCurrency";
    static constexpr const char* FS_SET_MAIN_GAME_AND_BASE_WITHDRAW_THRESHOLD =
        "fs_setMainGameAndBaseWithdrawThreshold";
    static constexpr const char* FS_SET_FISSION_GAME_WITH_IDS = "fs_setFissionGameWithIDs";
    static constexpr const char* FS_SET_FISSION_LISTENER = "fs_setFissionListener";

    // Pairs a constant's name with its text, for example GAME_INIT with "GameInit". Both are
    // needed because neither can be derived from the other in every case. The views own nothing,
    // so they must refer to storage that outlives the table, as string literals do.
    struct Entry {
        std::string_view field;
        std::string_view key;
    };
    // Counts the key constants without the five DEFAULT_ values: 11 methods, 37 game and device, 4
    // configuration, 10 A/B and time, 19 advert requests, 10 advert events, 2 tracking and
    // document, and 9 "fs_" keys make 102. Adding or removing a key means changing this number and
    // the table together. A std::array with too many initialisers does not compile, but one with
    // too few fills the remaining entries with empty views and gives no error.
    static constexpr int kKeyCount = 102;
    // Every key with its field name, in declaration order (for tools and checks of the vocabulary).
    static const std::array<Entry, kKeyCount>& AllKeys();
};

}  // namespace sdk
