/*
 * Declares the abstract interface through which requests reach a bridge. A request is a string key
 * plus loosely typed arguments whose meaning depends on the key, and the method is picked by the
 * kind of answer wanted. Listeners use the same split: each kind has its own addAction and
 * removeAction overload, chosen by the listener's type. The operations are pure virtual, so a new
 * one must be implemented by every concrete bridge.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/bridge/AnyObject.h"
#include "sdk/bridge/SdkAction.h"

namespace sdk::bridge {

// One implementation of the action protocol to the host SDK. The operations are declared in the
// protocol's slot order; a host binding implements the same interface.
class IBridge {
  public:
    // Virtual, so a bridge can be destroyed through a pointer to this interface.
    virtual ~IBridge() = default;

    // The implementation's class name without namespace ("DefaultProxy"), for the start-up line.
    virtual std::string TypeName() const = 0;

    // Gives no answer back. LocalProxy ignores the call; its advert events reach the OnAction
    // listeners directly, not through this method.
    virtual void On(const std::string& key, int intValue, const std::string& strValue) = 0;
    // For the advert key LocalProxy handles here, intValue is the advert position.
    virtual void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) = 0;
    // May do work as well as answer: in LocalProxy the advert keys play an advert and return
    // whether it was accepted. Asking twice therefore shows two.
    virtual bool Is(const std::string& key, int intValue, const std::string& strValue) = 0;
    // Note the argument order: the string comes before the int.
    virtual bool Jump(const std::string& key, const std::string& strValue, int intValue) = 0;
    // The only request that carries an object.
    virtual void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
                     const AnyObject& anyObject) = 0;
    // In LocalProxy, strValue is the name of the table entry for the AB value keys, not a fallback
    // answer.
    virtual int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) = 0;
    virtual std::string GetString(const std::string& key, int intValue, const std::string& strValue) = 0;
    // Needed for times in milliseconds: 1,700,000,000,000 does not fit in an int32_t, which ends
    // at 2,147,483,647.
    virtual int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) = 0;
    virtual float GetFloat(const std::string& key, int intValue, const std::string& strValue) = 0;
    virtual double GetDouble(const std::string& key, int intValue, const std::string& strValue) = 0;
    // The result can be null; LocalProxy returns nullptr for every key.
    virtual AnyObject GetObject(const std::string& key, int intValue, const std::string& strValue) = 0;

    // The one listener kind LocalProxy calls itself, with the event name as key and the advert
    // position as int.
    virtual void addAction(const SdkAction::OnAction& action) = 0;
    // Pass the registered delegate or a copy of it; a new one made from the same function does not
    // compare equal.
    virtual void removeAction(const SdkAction::OnAction& action) = 0;
    virtual void addAction(const SdkAction::DoAction& action) = 0;
    virtual void removeAction(const SdkAction::DoAction& action) = 0;
    virtual void addAction(const SdkAction::IsAction& action) = 0;
    virtual void removeAction(const SdkAction::IsAction& action) = 0;
    virtual void addAction(const SdkAction::JumpAction& action) = 0;
    virtual void removeAction(const SdkAction::JumpAction& action) = 0;
    virtual void addAction(const SdkAction::SetAction& action) = 0;
    virtual void removeAction(const SdkAction::SetAction& action) = 0;
    virtual void addAction(const SdkAction::GetIntAction& action) = 0;
    virtual void removeAction(const SdkAction::GetIntAction& action) = 0;
    virtual void addAction(const SdkAction::GetStringAction& action) = 0;
    virtual void removeAction(const SdkAction::GetStringAction& action) = 0;
    virtual void addAction(const SdkAction::GetLongAction& action) = 0;
    virtual void removeAction(const SdkAction::GetLongAction& action) = 0;
    virtual void addAction(const SdkAction::GetFloatAction& action) = 0;
    virtual void removeAction(const SdkAction::GetFloatAction& action) = 0;
    virtual void addAction(const SdkAction::GetDoubleAction& action) = 0;
    virtual void removeAction(const SdkAction::GetDoubleAction& action) = 0;
    virtual void addAction(const SdkAction::GetObjectAction& action) = 0;
    virtual void removeAction(const SdkAction::GetObjectAction& action) = 0;

    // iOS hooks, in slot order.
    virtual void IOS_SetIsHideIdfaReward(std::function<bool()> callback) = 0;
    virtual void IOS_SetIdfaRewardCallback(std::function<void(int)> callback) = 0;
    virtual void IOS_SetIDFACallback(std::function<void()> callback) = 0;
    virtual void IOS_SetAddTipsCallback(std::function<void(const std::string&)> callback) = 0;
    // Takes both callbacks in one call, so pause and resume are replaced together.
    virtual void IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume) = 0;
};

}  // namespace sdk::bridge
