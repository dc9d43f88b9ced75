#include "sdk/bridge/SdkLog.h"

#include "engine/platform/Application.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/facade/SdkConst.h"
#include "sdk/facade/SdkTest.h"

namespace sdk::bridge {

bool SdkLog::LoggingOn() {
    return SdkTest::NeedLog.load();
}

void SdkLog::Emit(engine::LogLevel level, const std::string& text) {
    try {
        // On iPhone the host SDK owns the console: information lines go to it through the bridge.
        if (level == engine::LogLevel::Info &&
            engine::Application::platform() == engine::RuntimePlatform::IPhone) {
            Mgr::Set(SdkConst::PRINT_LOG, 0, false, text, nullptr);
            return;
        }
        engine::Log::Write(level, text);
    } catch (...) {
        engine::Log::Info(text);
    }
}

}  // namespace sdk::bridge
