#pragma once
#include <jni.h>

#include <array>
#include <memory>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaRef.h"
#include "sdk/bridge/IBridge.h"
#include "sdk/host/AndroidCall.h"

namespace sdk::host {

// The bridge to a host SDK written in Java: every request is a call on the host's bridge instance,
// named by the bridge descriptor, and the host answers through the AndroidCall endpoint handed to it
// at construction.
class AndroidBridge : public bridge::IBridge {
  public:
    // Reads the descriptor, finds the host's bridge instance and hands it the game's endpoint. Throws
    // std::runtime_error when the descriptor is unusable or the host's classes are missing.
    AndroidBridge();
    // Detaches the endpoint: host callbacks arriving later are dropped.
    ~AndroidBridge() override;

    std::string TypeName() const override { return "AndroidBridge"; }

    void On(const std::string& key, int intValue, const std::string& strValue) override;
    void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) override;
    bool Is(const std::string& key, int intValue, const std::string& strValue) override;
    bool Jump(const std::string& key, const std::string& strValue, int intValue) override;
    void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
             const bridge::AnyObject& anyObject) override;
    int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) override;
    std::string GetString(const std::string& key, int intValue, const std::string& strValue) override;
    int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) override;
    float GetFloat(const std::string& key, int intValue, const std::string& strValue) override;
    double GetDouble(const std::string& key, int intValue, const std::string& strValue) override;
    bridge::AnyObject GetObject(const std::string& key, int intValue, const std::string& strValue) override;

    void addAction(const bridge::SdkAction::OnAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::OnAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::DoAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::DoAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::IsAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::IsAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::JumpAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::JumpAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::SetAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::SetAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetIntAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetIntAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetStringAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetStringAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetLongAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetLongAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetFloatAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetFloatAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetDoubleAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetDoubleAction& a) override { call->Remove(a); }
    void addAction(const bridge::SdkAction::GetObjectAction& a) override { call->Add(a); }
    void removeAction(const bridge::SdkAction::GetObjectAction& a) override { call->Remove(a); }

    // A Java host has no iOS side.
    void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
    void IOS_SetIdfaRewardCallback(std::function<void(int)>) override {}
    void IOS_SetIDFACallback(std::function<void()>) override {}
    void IOS_SetAddTipsCallback(std::function<void(const std::string&)>) override {}
    void IOS_SetAudioAction(std::function<void()>, std::function<void()>) override {}

    // The host's bridge instance.
    engine::java::JavaObject _androidJavaObject;
    std::shared_ptr<AndroidCall> call;

  private:
    // The eleven resolved methods of the bridge instance, in protocol order.
    struct Methods {
        jmethodID on = nullptr, do_ = nullptr, is = nullptr, jump = nullptr, set = nullptr, getInt = nullptr,
                  getString = nullptr, getLong = nullptr, getFloat = nullptr, getDouble = nullptr,
                  getObject = nullptr;
    };
    void Resolve(JNIEnv* env);
    // `Set`'s any object as a Java object: boxed by its runtime type, Java handles unchanged.
    static engine::java::LocalRef Wrap(JNIEnv* env, const bridge::AnyObject& anyObject);

    Methods methods_;
    // Their names, kept with the bridge: a later bridge rebuilds the descriptor fields.
    std::array<std::string, 11> names_;
};

}  // namespace sdk::host
