/*
 * Passes the game's requests on to the bridge manager. The general calls forward their key and
 * arguments unchanged; the named ones after them fix the key, fill the unused arguments with 0,
 * false, an empty string or nullptr, and return or drop the answer. No answer is kept here, so a
 * getter asks the manager again on each call. OnGameInit prepares the switches and the A/B part
 * before it tells the host that the game has started.
 */
#include "sdk/facade/Sdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/facade/SdkConst.h"
#include "sdk/facade/SdkTest.h"
#include "sdk/host/AndroidClass.h"
#include "sdk/track/SdkAb.h"

namespace sdk {
using bridge::Mgr;

void Sdk::OnGameInit() {
    // Step 1 of the sequence asks the engine to drop stack traces from information lines on devices;
    // this engine never writes stack traces, so there is nothing to switch.
    bridge::IBridge& bridge = Mgr::GetBridge();
    // Runs ahead of the A/B start and the version line, so the log and test-mode switches already
    // have their configured state when those steps execute.
    SdkTest::Init();
    SdkAb::Init();
    // With the Java bridge the line reads "AndroidBridge--Version:SDK_18.1.0".
    const std::string line = bridge.TypeName() + "--Version:" + Version;
    // These two bridges are recognised by the text of TypeName alone, so renaming one moves its
    // line to the other branch. Their line goes to the engine log as a warning instead of through
    // the SDK layer's channel.
    if (bridge.TypeName() == "DefaultProxy" || bridge.TypeName() == "EmptyProxy")
        engine::Log::Warning(line);
    else
        bridge::SdkLog::Log(line);
    host::AndroidClass::Log();
    // Sent last, so the test configuration has been read and the A/B start has been called by the
    // time the host receives it.
    Mgr::On(SdkConst::GAME_INIT, 0, "");
}

void Sdk::OnGameEnter() {
    Mgr::On(SdkConst::GAME_ENTER, 0, "");
}

void Sdk::On(const std::string& key, int intValue, const std::string& strValue) {
    Mgr::On(key, intValue, strValue);
}
void Sdk::Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) {
    Mgr::Do(key, intValue, boolValue, strValue);
}
bool Sdk::Is(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::Is(key, intValue, strValue);
}
// The text comes before the integer here, the reverse of the other general calls. Mgr::Jump and
// the Java signature in AndroidBridge use the same order.
bool Sdk::Jump(const std::string& key, const std::string& strValue, int intValue) {
    return Mgr::Jump(key, strValue, intValue);
}
void Sdk::Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
              const bridge::AnyObject& anyObject) {
    Mgr::Set(key, intValue, boolValue, strValue, anyObject);
}
int32_t Sdk::GetInt(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetInt(key, intValue, strValue);
}
std::string Sdk::GetString(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetString(key, intValue, strValue);
}
int64_t Sdk::GetLong(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetLong(key, intValue, strValue);
}
float Sdk::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetFloat(key, intValue, strValue);
}
double Sdk::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetDouble(key, intValue, strValue);
}
bridge::AnyObject Sdk::GetObject(const std::string& key, int intValue, const std::string& strValue) {
    return Mgr::GetObject(key, intValue, strValue);
}
bool Sdk::IsEmptyPackage() {
    return Mgr::IsEmptyPackage();
}

// AndroidBridge overrides the five IOS_ setters with empty bodies, so that bridge drops the
// callbacks and never runs them.
void Sdk::IOS_SetIdfaRewardCallback(std::function<void(int)> callback) {
    Mgr::IOS_SetIdfaRewardCallback(std::move(callback));
}
void Sdk::IOS_SetIsHideIdfaReward(std::function<bool()> callback) {
    Mgr::IOS_SetIsHideIdfaReward(std::move(callback));
}
void Sdk::IOS_SetIDFACallback(std::function<void()> callback) {
    Mgr::IOS_SetIDFACallback(std::move(callback));
}
void Sdk::IOS_SetAddTipsCallback(std::function<void(const std::string&)> callback) {
    Mgr::IOS_SetAddTipsCallback(std::move(callback));
}
void Sdk::IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume) {
    Mgr::IOS_SetAudioAction(std::move(audioPause), std::move(audioResume));
}
void Sdk::Log(const std::string& message) {
    bridge::SdkLog::Log(message);
}

// When the Java host gives no answer, AndroidBridge returns SdkConst::DEFAULT_INT, which a caller
// cannot tell from a real answer of the same value. The other getters have the same limit with the
// default of their type.
int32_t Sdk::GetNotchScreen() {
    return Mgr::GetInt(SdkConst::NOTCH_SCREEN, 0, "");
}
int32_t Sdk::GetVersionCode() {
    return Mgr::GetInt(SdkConst::VERSION_CODE, 0, "");
}
std::string Sdk::GetBuglyId() {
    return Mgr::GetString(SdkConst::BUGLY_ID, 0, "");
}
std::string Sdk::GetAppName() {
    return Mgr::GetString(SdkConst::APP_NAME, 0, "");
}
std::string Sdk::GetEmail() {
    return Mgr::GetString(SdkConst::EMAIL, 0, "");
}
std::string Sdk::GetSysLanguageCode() {
    return Mgr::GetString(SdkConst::SYS_LANGUAGE_CODE, 0, "");
}
std::string Sdk::GetSysCountryCode() {
    return Mgr::GetString(SdkConst::SYS_COUNTRY_CODE, 0, "");
}
std::string Sdk::GetNetCountryCode() {
    return Mgr::GetString(SdkConst::AB_NTP_COUNTRY_CODE, 0, "");
}
std::string Sdk::GetHost() {
    return Mgr::GetString(SdkConst::HOST, 0, "");
}
std::string Sdk::GetHeader() {
    return Mgr::GetString(SdkConst::HEADER, 0, "");
}
std::string Sdk::GetGaId() {
    return Mgr::GetString(SdkConst::GA_ID, 0, "");
}
// The host's own value, as text; it is not derived from the integer GameConfig::ProductId.
std::string Sdk::GetProductId() {
    return Mgr::GetString(SdkConst::PRODUCT_ID, 0, "");
}
std::string Sdk::GetVersionName() {
    return Mgr::GetString(SdkConst::VERSION_NAME, 0, "");
}
std::string Sdk::GetPackageName() {
    return Mgr::GetString(SdkConst::PACKAGE_NAME, 0, "");
}
std::string Sdk::GetMediaSource() {
    return Mgr::GetString(SdkConst::MEDIA_SOURCE, 0, "");
}
std::string Sdk::GetMediaSourceAdSet() {
    return Mgr::GetString(SdkConst::MEDIA_SOURCE_AD_SET, 0, "");
}
bool Sdk::IsUpdateUser() {
    return Mgr::Is(SdkConst::UPDATE_USER, 0, "");
}
bool Sdk::IsSdkReady() {
    return Mgr::Is(SdkConst::SDK_READY, 0, "");
}
// With AndroidBridge, false covers both a "no" from the host and a call that produced no answer.
bool Sdk::IsNetworkOk() {
    return Mgr::Is(SdkConst::NETWORK_OK, 0, "");
}

// The key names the question and the package name travels in the text argument, so one key serves
// all packages.
bool Sdk::IsInstalled(const std::string& packageName) {
    return Mgr::Is(SdkConst::IS_INSTALLED, 0, packageName);
}
bool Sdk::HasAmazon() {
    return IsInstalled("com.amazon.mShop.android.shopping");
}
bool Sdk::LaunchApp(const std::string& packageName) {
    return Mgr::Jump(SdkConst::LAUNCH_APP, packageName, 0);
}
// The host's yes or no is dropped, so the caller does not learn whether the page opened. LaunchApp
// and Jump2PrivacyCenter return it.
void Sdk::Jump2Feedback(const std::string& eMai) {
    Mgr::Jump(SdkConst::FEEDBACK, eMai, 0);
}
void Sdk::Jump2SendEmail(const std::string& eMai) {
    Mgr::Jump(SdkConst::SEND_EMAIL, eMai, 0);
}
bool Sdk::Jump2PrivacyCenter(const std::string& url) {
    return Mgr::Jump(SdkConst::PRIVACY_CENTER, url, 0);
}
void Sdk::Jump2TermsUse(const std::string& url) {
    Mgr::Jump(SdkConst::TERMS_USE, url, 0);
}
void Sdk::Jump2GpMark() {
    Mgr::Jump(SdkConst::MARKET, "", 0);
}
void Sdk::Jump2Amazon() {
    Mgr::Jump(SdkConst::AMAZON, "", 0);
}
// Only the text argument carries data; the integer, the flag and the object are fillers that Set's
// fixed argument list requires.
void Sdk::CopyTextToClipboard(const std::string& text) {
    Mgr::Set(SdkConst::COPY_TEXT_TO_CLIPBOARD, 0, false, text, nullptr);
}
// The setting's name goes in the text argument, because the key slot already selects the kind of
// request: GetStringConfig("x") becomes GetString(CONFIG_STRING_VALUE, 0, "x").
std::string Sdk::GetStringConfig(const std::string& key) {
    return Mgr::GetString(SdkConst::CONFIG_STRING_VALUE, 0, key);
}
// Goes through Is, the request that answers a bool; the protocol has no separate bool getter.
bool Sdk::GetBoolConfig(const std::string& key) {
    return Mgr::Is(SdkConst::CONFIG_BOOLEAN_VALUE, 0, key);
}
int32_t Sdk::GetIntConfig(const std::string& key) {
    return Mgr::GetInt(SdkConst::CONFIG_INT_VALUE, 0, key);
}
double Sdk::GetDoubleConfig(const std::string& key) {
    return Mgr::GetDouble(SdkConst::CONFIG_DOUBLE_VALUE, 0, key);
}

}  // namespace sdk
