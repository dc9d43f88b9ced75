/*
 * Requests made as static calls are passed to one lazily created IBridge, with a log line on the
 * way. They reach it through GetBridge, which also replaces a platform proxy that could not be
 * created, so callers need no null check. Requests without an answer are logged before they are
 * forwarded; those with one are logged afterwards, so that the line can hold the answer. On iPhone
 * an information line itself comes back through Set, so logging and forwarding call each other.
 */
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
    // The size is in bytes, not characters: a private answer of 1200 bytes is logged as "[1200
    // bytes]" and an empty one as "[0 bytes]", which still tells the two apart.
    if (!AnswerIsPrivate(key)) return answer;
    return "[" + std::to_string(answer.size()) + " bytes]";
}

// A typed request of the action protocol: the bridge's answer, logged with the request in one line.
template <class T>
T Get(const char* tag, T (IBridge::*get)(const std::string&, int, const std::string&), const std::string& key,
      int intValue, const std::string& strValue) {
    // The member pointer picks the typed getter and T follows from it. GetInt with key "k", 0 and
    // "x" answered by 5 logs "[GetInt]--k--0--x=>5" after the channel's tag. The answer is logged
    // as it is, which is why GetString does not come through here.
    T result = (Mgr::GetBridge().*get)(key, intValue, strValue);
    SdkLog::Log(tag, key, "--", intValue, "--", strValue, "=>", result);
    return result;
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
        // A throw and a null return end the same way: _bridge is null and the empty proxy below
        // takes its place. That choice is kept too, so the platform proxy is not tried again until
        // Reset or SetBridge changes the bridge.
        _bridge.reset();
    }
    if (!_bridge) _bridge = EmptyProxy::Create();
    return *_bridge;
}

bool Mgr::IsEmptyPackage() {
    // Asking this creates the bridge if there is none yet. The answer is also true when the empty
    // proxy is only the fallback for a platform proxy that failed.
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
    // Forwarded for the print key as well: this call is how SdkLog delivers its information lines
    // on iPhone.
    GetBridge().Set(key, intValue, boolValue, strValue, anyObject);
}

bool Mgr::Is(const std::string& key, int intValue, const std::string& strValue) {
    bool result = GetBridge().Is(key, intValue, strValue);
    SdkLog::Log("[Is]--", key, "--", intValue, "--", strValue, "=>", result);
    return result;
}

bool Mgr::Jump(const std::string& key, const std::string& strValue, int intValue) {
    // Jump takes the text before the number, the reverse of the other requests, both here and in
    // IBridge.
    bool result = GetBridge().Jump(key, strValue, intValue);
    SdkLog::Log("[Jump]--", key, "--", strValue, "--", intValue, "=>", result);
    return result;
}

int32_t Mgr::GetInt(const std::string& key, int intValue, const std::string& strValue) {
    return Get("[GetInt]--", &IBridge::GetInt, key, intValue, strValue);
}

std::string Mgr::GetString(const std::string& key, int intValue, const std::string& strValue) {
    std::string result = GetBridge().GetString(key, intValue, strValue);
    SdkLog::Log("[GetString]--", key, "--", intValue, "--", strValue, "=>", LoggedAnswer(key, result));
    return result;
}

int64_t Mgr::GetLong(const std::string& key, int intValue, const std::string& strValue) {
    return Get("[GetLong]--", &IBridge::GetLong, key, intValue, strValue);
}

float Mgr::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
    return Get("[GetFloat]--", &IBridge::GetFloat, key, intValue, strValue);
}

double Mgr::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
    return Get("[GetDouble]--", &IBridge::GetDouble, key, intValue, strValue);
}

AnyObject Mgr::GetObject(const std::string& key, int intValue, const std::string& strValue) {
    AnyObject result = GetBridge().GetObject(key, intValue, strValue);
    // A null object is logged as the word "null", so it can be told from an object whose text is
    // empty.
    SdkLog::Log("[GetObject]--", key, "--", intValue, "--", strValue, "=>",
                result.IsNull() ? std::string("null") : result.ToString());
    return result;
}

// The IOS_ setters write no log line and keep no copy: the callback is moved on to the bridge that
// is active at this moment.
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
    // The previous bridge is destroyed here, so a reference obtained from GetBridge must not be
    // kept across this call or Reset. Passing null has the effect of Reset. Mgr keeps no list of
    // listeners and hands none over to the new bridge.
    _bridge = std::move(bridge);
}

void Mgr::Reset() {
    _bridge.reset();
}

}  // namespace sdk::bridge
