#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/bridge/Delegate.h"
#include "sdk/bridge/SdkAction.h"

namespace sdk {

// A/B values and the server time from the host, the cached game-fun switch, and the host's "values
// arrived" and "server time known" notifications relayed to listeners on the main thread.
class SdkAb {
  public:
    static constexpr const char* FUN_RATE_SWITCH = "fun_rate_switch";
    static constexpr const char* FUNC_STATUS = "func_status";
    using Callback = bridge::Delegate<void()>;

    // Once per process: registers the notification listener and reads the game-fun switch.
    static void Init();
    static void UpdateAllowGameFun();
    static bool AllowGameFun() { return _allowGameFun; }
    static std::string GetAbStringValue(const std::string& key, const std::string& defaultValue);
    static int32_t GetAbIntValue(const std::string& key, int32_t defaultValue);
    static float GetAbFloatValue(const std::string& key, float defaultValue);
    static bool GetAbBooleanValue(const std::string& key);
    static bool IsRateOpen();
    static bool HadInitNtpTime();
    // Server time in milliseconds since 1970-01-01 UTC.
    static int64_t GetCurrentNtpTime();

    static void AddAbListener(const Callback& callback);
    static void RemoveAbListener(const Callback& callback);
    static void AddNtpListener(const Callback& callback);
    static void RemoveNtpListener(const Callback& callback);

    // The host's notification; only queues its handling onto the main thread.
    static void OnAction(const std::string& key, int intValue, const std::string& strValue);

    // Back to the state at process start, for test harnesses that also reset the bridge manager.
    static void Reset();

  private:
    static void Handle(const std::string& key);
    static void Notify(const std::vector<Callback>& listeners, const char* what);

    static inline bool _initialized = false;
    static inline bool _allowGameFun = false;
    static inline bridge::SdkAction::OnAction _onAction;
    static inline bool _hadInitNtpTime = false;
    static inline std::vector<Callback> _abActions;
    static inline std::vector<Callback> _ntpActions;
};

}  // namespace sdk
