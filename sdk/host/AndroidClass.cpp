#include "sdk/host/AndroidClass.h"

#include "sdk/bridge/SdkLog.h"

namespace sdk::host {

void AndroidClass::Log() {
    if (jObject)
        bridge::SdkLog::Log("clazz: ", jObject->dump());
    else
        bridge::SdkLog::LogWarning(bridge::ForceLog{}, "clazz: ", _jsonString);
}

}  // namespace sdk::host
