#pragma once
#include <string>

#include "engine/core/Log.h"
#include "sdk/bridge/TextForm.h"

namespace sdk::bridge {

// Marks a log call as forced: it is written even when the layer's logging is switched off.
struct ForceLog {
    bool value = true;
};

// The SDK layer's log channel. A line is "UBridge:" followed by the text of each piece, with no
// separator; unforced lines are written only while the test configuration switched logging on.
class SdkLog {
  public:
    static constexpr const char* LogTag = "UBridge:";

    template <class... Pieces>
    static void Log(const Pieces&... pieces) {
        Write(engine::LogLevel::Info, false, pieces...);
    }
    template <class... Pieces>
    static void Log(ForceLog force, const Pieces&... pieces) {
        Write(engine::LogLevel::Info, force.value, pieces...);
    }
    template <class... Pieces>
    static void LogWarning(const Pieces&... pieces) {
        Write(engine::LogLevel::Warning, false, pieces...);
    }
    template <class... Pieces>
    static void LogWarning(ForceLog force, const Pieces&... pieces) {
        Write(engine::LogLevel::Warning, force.value, pieces...);
    }
    template <class... Pieces>
    static void LogError(const Pieces&... pieces) {
        Write(engine::LogLevel::Error, false, pieces...);
    }
    template <class... Pieces>
    static void LogError(ForceLog force, const Pieces&... pieces) {
        Write(engine::LogLevel::Error, force.value, pieces...);
    }

  private:
    template <class... Pieces>
    static void Write(engine::LogLevel level, bool forced, const Pieces&... pieces) {
        if (!forced && !LoggingOn()) return;
        std::string text = LogTag;
        (text.append(TextForm::Of(pieces)), ...);
        Emit(level, text);
    }
    static bool LoggingOn();
    static void Emit(engine::LogLevel level, const std::string& text);
};

}  // namespace sdk::bridge
