#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/bridge/AnyObject.h"
#include "sdk/bridge/Delegate.h"

namespace sdk::bridge {

// The eleven listener kinds through which the host talks back to the game. An empty optional (or an
// absent string / null object) means that this listener does not answer.
struct SdkAction {
    using OnAction = Delegate<void(const std::string& key, int intValue, const std::string& strValue)>;
    using DoAction =
        Delegate<void(const std::string& key, int intValue, bool boolValue, const std::string& strValue)>;
    using IsAction =
        Delegate<std::optional<bool>(const std::string& key, int intValue, const std::string& strValue)>;
    using JumpAction =
        Delegate<std::optional<bool>(const std::string& key, const std::string& strValue, int intValue)>;
    using SetAction = Delegate<void(const std::string& key, int intValue, bool boolValue,
                                    const std::string& strValue, const AnyObject& anyObject)>;
    using GetIntAction =
        Delegate<std::optional<int32_t>(const std::string& key, int intValue, const std::string& strValue)>;
    using GetStringAction = Delegate<std::optional<std::string>(const std::string& key, int intValue,
                                                                const std::string& strValue)>;
    using GetLongAction =
        Delegate<std::optional<int64_t>(const std::string& key, int intValue, const std::string& strValue)>;
    using GetFloatAction =
        Delegate<std::optional<float>(const std::string& key, int intValue, const std::string& strValue)>;
    using GetDoubleAction =
        Delegate<std::optional<double>(const std::string& key, int intValue, const std::string& strValue)>;
    // A null object is no answer.
    using GetObjectAction =
        Delegate<AnyObject(const std::string& key, int intValue, const std::string& strValue)>;
};

}  // namespace sdk::bridge
