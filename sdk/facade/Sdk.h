#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/bridge/AnyObject.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/SdkAction.h"

namespace sdk {

// The facade through which the game talks to the host SDK: one named operation per request, each a
// forward to the bridge manager with its fixed key and filler arguments.
class Sdk {
  public:
    static constexpr const char* Version = "SDK_18.1.0";

    // The start-up sequence, run once per process before the first scene: bridge, test configuration,
    // A/B start, the version line and the "GameInit" notification.
    static void OnGameInit();
    static void OnGameEnter();

    static void On(const std::string& key, int intValue, const std::string& strValue);
    static void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue);
    static bool Is(const std::string& key, int intValue, const std::string& strValue);
    static bool Jump(const std::string& key, const std::string& strValue, int intValue);
    static void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
                    const bridge::AnyObject& anyObject);
    static int32_t GetInt(const std::string& key, int intValue, const std::string& strValue);
    static std::string GetString(const std::string& key, int intValue, const std::string& strValue);
    static int64_t GetLong(const std::string& key, int intValue, const std::string& strValue);
    static float GetFloat(const std::string& key, int intValue, const std::string& strValue);
    static double GetDouble(const std::string& key, int intValue, const std::string& strValue);
    static bridge::AnyObject GetObject(const std::string& key, int intValue, const std::string& strValue);
    static bool IsEmptyPackage();

    template <class Listener>
    static void addAction(const Listener& action) {
        bridge::Mgr::addAction(action);
    }
    template <class Listener>
    static void removeAction(const Listener& action) {
        bridge::Mgr::removeAction(action);
    }
    static void IOS_SetIdfaRewardCallback(std::function<void(int)> callback);
    static void IOS_SetIsHideIdfaReward(std::function<bool()> callback);
    static void IOS_SetIDFACallback(std::function<void()> callback);
    static void IOS_SetAddTipsCallback(std::function<void(const std::string&)> callback);
    static void IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume);
    static void Log(const std::string& message);

    // Facts about the app and the device.
    static int32_t GetNotchScreen();
    static int32_t GetVersionCode();
    static std::string GetBuglyId();
    static std::string GetAppName();
    static std::string GetEmail();
    static std::string GetSysLanguageCode();
    static std::string GetSysCountryCode();
    static std::string GetNetCountryCode();
    static std::string GetHost();
    // The device header: a flat JSON object text.
    static std::string GetHeader();
    static std::string GetGaId();
    static std::string GetProductId();
    static std::string GetVersionName();
    static std::string GetPackageName();
    static std::string GetMediaSource();
    static std::string GetMediaSourceAdSet();
    static bool IsUpdateUser();
    static bool IsSdkReady();
    static bool IsNetworkOk();

    // Operations with an argument.
    static bool IsInstalled(const std::string& packageName);
    static bool HasAmazon();
    static bool LaunchApp(const std::string& packageName);
    static void Jump2Feedback(const std::string& eMai);
    static void Jump2SendEmail(const std::string& eMai);
    static bool Jump2PrivacyCenter(const std::string& url);
    static void Jump2TermsUse(const std::string& url);
    static void Jump2GpMark();
    static void Jump2Amazon();
    static void CopyTextToClipboard(const std::string& text);
    static std::string GetStringConfig(const std::string& key);
    static bool GetBoolConfig(const std::string& key);
    static int32_t GetIntConfig(const std::string& key);
    static double GetDoubleConfig(const std::string& key);
};

}  // namespace sdk
