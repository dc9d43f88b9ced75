#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The process log: one line per call, to standard error, with a level tag. Debug lines are written only
// when debug logging is switched on (`--log`). Tests swap in a sink to read what was written.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    // Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Puts in the sink `makeSink` builds around the current one (to pass lines on to), in one step under the
    // log's lock, so a line another thread writes meanwhile finds either sink whole. Returns the previous
    // sink.
    static Sink ChainSink(const std::function<Sink(const Sink& current)>& makeSink);
    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives (debug lines included), for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::string Text() const;
    void Clear();

  private:
    mutable std::mutex mutex_;  // lines may arrive from worker threads while a test reads
    std::string text_;
    Log::Sink previous_;
    bool previousDebug_;
};

}  // namespace engine
