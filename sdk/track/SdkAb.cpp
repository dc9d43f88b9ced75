/*
 * Values and notifications take separate paths here. A getter sends a request through the bridge
 * manager and swaps the "no answer" value for the caller's default. A notification enters at
 * OnAction, is queued to the main thread, and reaches Handle, which updates the cached flags
 * before Notify runs the listeners. Init has to run first, since it registers OnAction with the
 * manager.
 */
#include "sdk/track/SdkAb.h"

#include <algorithm>
#include <exception>

#include "sdk/bridge/Loom.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/TextForm.h"
#include "sdk/facade/SdkConst.h"

namespace sdk {
using bridge::Mgr;

void SdkAb::Init() {
    if (_initialized) return;
    // Set before registering, so a repeated Init cannot add the action a second time.
    _initialized = true;
    _onAction =
        bridge::SdkAction::OnAction([](const std::string& key, int intValue, const std::string& strValue) {
            OnAction(key, intValue, strValue);
        });
    Mgr::addAction(_onAction);
    UpdateAllowGameFun();
}

void SdkAb::Reset() {
    // Nothing here takes the action out of Mgr, so the manager has to be reset as well, or the
    // next Init would register beside the old one.
    _initialized = false;
    _allowGameFun = false;
    _onAction = nullptr;
    _hadInitNtpTime = false;
    _abActions.clear();
    _ntpActions.clear();
}

void SdkAb::UpdateAllowGameFun() {
    _allowGameFun = Mgr::Is(SdkConst::ALLOW_GAME_FUN, 0, "");
}

std::string SdkAb::GetAbStringValue(const std::string& key, const std::string& defaultValue) {
    std::string answer = Mgr::GetString(SdkConst::AB_STRING_VALUE, 0, key);
    // An empty answer counts as no answer, so a value that really is "" also gives the default.
    return answer.empty() ? defaultValue : answer;
}

int32_t SdkAb::GetAbIntValue(const std::string& key, int32_t defaultValue) {
    int32_t answer = Mgr::GetInt(SdkConst::AB_INT_VALUE, 0, key);
    // A genuine value equal to the sentinel cannot be told from a missing one and is replaced too.
    // The float getter follows the same rule.
    return answer == SdkConst::DEFAULT_INT ? defaultValue : answer;
}

float SdkAb::GetAbFloatValue(const std::string& key, float defaultValue) {
    float answer = Mgr::GetFloat(SdkConst::AB_FLOAT_VALUE, 0, key);
    return answer == SdkConst::DEFAULT_FLOAT ? defaultValue : answer;
}

bool SdkAb::GetAbBooleanValue(const std::string& key) {
    return Mgr::Is(SdkConst::AB_BOOLEAN_VALUE, 0, key);
}

bool SdkAb::IsRateOpen() {
    return GetAbBooleanValue(FUN_RATE_SWITCH);
}

bool SdkAb::HadInitNtpTime() {
    // Once the notification has been handled this stays true without asking the host, until Reset.
    return _hadInitNtpTime || Mgr::Is(SdkConst::AB_HAS_INIT_NTP_TIME, 0, "");
}

int64_t SdkAb::GetCurrentNtpTime() {
    return Mgr::GetLong(SdkConst::AB_NTP_TIME, 0, "");
}

void SdkAb::AddAbListener(const Callback& callback) {
    _abActions.push_back(callback);
}
void SdkAb::AddNtpListener(const Callback& callback) {
    _ntpActions.push_back(callback);
}

void SdkAb::RemoveAbListener(const Callback& callback) {
    // Removes the first match only: a listener added twice needs two removals, and an unknown one
    // is ignored.
    auto it = std::find(_abActions.begin(), _abActions.end(), callback);
    if (it != _abActions.end()) _abActions.erase(it);
}

void SdkAb::RemoveNtpListener(const Callback& callback) {
    auto it = std::find(_ntpActions.begin(), _ntpActions.end(), callback);
    if (it != _ntpActions.end()) _ntpActions.erase(it);
}

void SdkAb::OnAction(const std::string& key, int, const std::string&) {
    // The key is captured by value because the caller's string may be gone when the queued work
    // runs.
    bridge::Loom::QueueOnMainThread([key] { Handle(key); });
}

void SdkAb::Notify(const std::vector<Callback>& listeners, const char* what) {
    // A copy, and each listener guarded: one failing listener does not silence the others.
    const std::vector<Callback> copy = listeners;
    // A listener removed during this pass is still called, and one added during it waits for the
    // next notification.
    for (const auto& listener : copy) {
        try {
            listener();
        } catch (const std::exception& e) {
            bridge::SdkLog::LogError(bridge::ForceLog{}, "SdkAb: a ", what, " listener failed: ", e.what());
        } catch (...) {
            bridge::SdkLog::LogError(bridge::ForceLog{}, "SdkAb: a ", what, " listener failed");
        }
    }
}

void SdkAb::Handle(const std::string& key) {
    using bridge::TextForm;
    if (TextForm::EqualsIgnoreCase(key, SdkConst::AB_ON_SUCCESS)) {
        // Refreshed first, so listeners that read AllowGameFun see the new value.
        UpdateAllowGameFun();
        Notify(_abActions, "A/B");
    } else if (TextForm::EqualsIgnoreCase(key, SdkConst::AB_ON_CURRENT_SERVER_TIME)) {
        _hadInitNtpTime = true;
        Notify(_ntpActions, "server-time");
    }
}

}  // namespace sdk
