#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/bridge/IBridge.h"

namespace sdk::bridge {

// Owns the one active bridge, logs every request as one line and forwards it. The bridge is chosen on
// the first request from the running platform and kept for the process.
class Mgr {
  public:
    static IBridge& GetBridge();
    static bool IsEmptyPackage();

    static void On(const std::string& key, int intValue, const std::string& strValue);
    static void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue);
    static bool Is(const std::string& key, int intValue, const std::string& strValue);
    static bool Jump(const std::string& key, const std::string& strValue, int intValue);
    static void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
                    const AnyObject& anyObject);
    static int32_t GetInt(const std::string& key, int intValue, const std::string& strValue);
    static std::string GetString(const std::string& key, int intValue, const std::string& strValue);
    static int64_t GetLong(const std::string& key, int intValue, const std::string& strValue);
    static float GetFloat(const std::string& key, int intValue, const std::string& strValue);
    static double GetDouble(const std::string& key, int intValue, const std::string& strValue);
    static AnyObject GetObject(const std::string& key, int intValue, const std::string& strValue);

    template <class Listener>
    static void addAction(const Listener& action) {
        GetBridge().addAction(action);
    }
    template <class Listener>
    static void removeAction(const Listener& action) {
        GetBridge().removeAction(action);
    }

    static void IOS_SetIsHideIdfaReward(std::function<bool()> callback);
    static void IOS_SetIdfaRewardCallback(std::function<void(int)> callback);
    static void IOS_SetIDFACallback(std::function<void()> callback);
    static void IOS_SetAddTipsCallback(std::function<void(const std::string&)> callback);
    static void IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume);

    // Installs a bridge chosen elsewhere (a host binding, or a stand-in host in tests); later requests
    // go to it.
    static void SetBridge(std::unique_ptr<IBridge> bridge);
    // Drops the bridge so that the next request chooses again: for test harnesses that switch the
    // running platform, never for the game.
    static void Reset();

  private:
    static std::unique_ptr<IBridge> CreateForPlatform();
    static inline std::unique_ptr<IBridge> _bridge;
};

}  // namespace sdk::bridge
