#include "sdk/bridge/Mgr.h"

#include "engine/platform/Application.h"
#include "sdk/bridge/DefaultProxy.h"
#include "sdk/bridge/EmptyProxy.h"
#include "sdk/bridge/FixedAndroidProxy.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/facade/SdkConst.h"

namespace sdk::bridge {
namespace {

// The configuration document and the device header carry service tokens and device identifiers, so
// their answers are logged by size only.
bool AnswerIsPrivate(const std::string& key) {
    return key == SdkConst::JSON_NAME || key == SdkConst::HEADER;
}

std::string LoggedAnswer(const std::string& key, const std::string& answer) {
    if (!AnswerIsPrivate(key)) return answer;
    return "[" + std::to_string(answer.size()) + " bytes]";
}

}  // namespace

std::unique_ptr<IBridge> Mgr::CreateForPlatform() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::IPhone:
            return FixedAndroidProxy::Create();
        default:
            return DefaultProxy::Create();
    }
}

IBridge& Mgr::GetBridge() {
    if (_bridge) return *_bridge;
    try {
        _bridge = CreateForPlatform();
    } catch (...) {
        _bridge.reset();
    }
    if (!_bridge) _bridge = EmptyProxy::Create();
    return *_bridge;
}

bool Mgr::IsEmptyPackage() {
    return dynamic_cast<EmptyProxy*>(&GetBridge()) != nullptr;
}

void Mgr::On(const std::string& key, int intValue, const std::string& strValue) {
    SdkLog::Log("[On]--", key, "--", intValue, "--", strValue);
    GetBridge().On(key, intValue, strValue);
}

void Mgr::Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) {
    SdkLog::Log("[Do]--", key, "--", intValue, "--", boolValue, "--", strValue);
    GetBridge().Do(key, intValue, boolValue, strValue);
}

void Mgr::Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
              const AnyObject& anyObject) {
    // The log channel itself sends "PrintLog" on some platforms; logging it again would loop.
    if (key != SdkConst::PRINT_LOG)
        SdkLog::Log("[Set]--", key, "--", intValue, "--", boolValue, "--", strValue, "--", anyObject);
    GetBridge().Set(key, intValue, boolValue, strValue, anyObject);
}

bool Mgr::Is(const std::string& key, int intValue, const std::string& strValue) {
    bool result = GetBridge().Is(key, intValue, strValue);
    SdkLog::Log("[Is]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

bool Mgr::Jump(const std::string& key, const std::string& strValue, int intValue) {
    bool result = GetBridge().Jump(key, strValue, intValue);
    SdkLog::Log("[Jump]--", key, "--", strValue, "--", intValue, "=>", result);
    return result;
}

int32_t Mgr::GetInt(const std::string& key, int intValue, const std::string& strValue) {
    int32_t result = GetBridge().GetInt(key, intValue, strValue);
    SdkLog::Log("[GetInt]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

std::string Mgr::GetString(const std::string& key, int intValue, const std::string& strValue) {
    std::string result = GetBridge().GetString(key, intValue, strValue);
    SdkLog::Log("[GetString]--", key, "--", intValue, "--", strValue, "=>", LoggedAnswer(key, result));
    return result;
}

int64_t Mgr::GetLong(const std::string& key, int intValue, const std::string& strValue) {
    int64_t result = GetBridge().GetLong(key, intValue, strValue);
    SdkLog::Log("[GetLong]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

float Mgr::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
    float result = GetBridge().GetFloat(key, intValue, strValue);
    SdkLog::Log("[GetFloat]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

double Mgr::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
    double result = GetBridge().GetDouble(key, intValue, strValue);
    SdkLog::Log("[GetDouble]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

AnyObject Mgr::GetObject(const std::string& key, int intValue, const std::string& strValue) {
    AnyObject result = GetBridge().GetObject(key, intValue, strValue);
    SdkLog::Log("[GetObject]--", key, "--", intValue, "--", strValue, "=>",
                result.IsNull() ? std::string("null") : result.ToString());
    return result;
}

void Mgr::IOS_SetIsHideIdfaReward(std::function<bool()> callback) {
    GetBridge().IOS_SetIsHideIdfaReward(std::move(callback));
}
void Mgr::IOS_SetIdfaRewardCallback(std::function<void(int)> callback) {
    GetBridge().IOS_SetIdfaRewardCallback(std::move(callback));
}
void Mgr::IOS_SetIDFACallback(std::function<void()> callback) {
    GetBridge().IOS_SetIDFACallback(std::move(callback));
}
void Mgr::IOS_SetAddTipsCallback(std::function<void(const std::string&)> callback) {
    GetBridge().IOS_SetAddTipsCallback(std::move(callback));
}
void Mgr::IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume) {
    GetBridge().IOS_SetAudioAction(std::move(audioPause), std::move(audioResume));
}

void Mgr::SetBridge(std::unique_ptr<IBridge> bridge) {
    _bridge = std::move(bridge);
}

void Mgr::Reset() {
    _bridge.reset();
}

}  // namespace sdk::bridge
