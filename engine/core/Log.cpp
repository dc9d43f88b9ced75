/*
 * Passes log lines to the installed sink, or to standard error when there is none. Write drops
 * debug lines unless they are switched on, then holds one mutex while it outputs; SetSink and
 * ChainSink swap the sink under that same mutex. LogCapture installs its own sink and later puts
 * the previous one back, so overlapping captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<bool> debugEnabled{false};
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Debug && !debugEnabled.load()) return;
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        // Runs with the mutex held, so a sink must not write to the log or swap sinks itself: that
        // would lock the mutex twice.
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

void Log::SetDebugEnabled(bool enabled) {
    debugEnabled = enabled;
}
bool Log::DebugEnabled() {
    return debugEnabled.load();
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

Log::Sink Log::ChainSink(const std::function<Sink(const Sink& current)>& makeSink) {
    std::lock_guard lock(SinkMutex());
    // `makeSink` sees the slot that is about to hold the new sink, so it must copy the current
    // sink; keeping the reference would make the chain call itself.
    Sink chained = makeSink(CurrentSink());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(chained);
    return previous;
}

LogCapture::LogCapture() : previousDebug_(Log::DebugEnabled()) {
    Log::SetDebugEnabled(true);
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex_);
        text_ += '[';
        text_ += Log::LevelName(level);
        text_ += "] ";
        text_.append(line);
        text_ += '\n';
    });
}

LogCapture::~LogCapture() {
    // The sink captures `this`, so it has to be gone before the members are destroyed.
    Log::SetSink(std::move(previous_));
    Log::SetDebugEnabled(previousDebug_);
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return text_.find(text) != std::string::npos;
}

std::string LogCapture::Text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    text_.clear();
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Matches do not overlap: "aa" is found twice in "aaaa".
    for (size_t at = text_.find(text); at != std::string::npos; at = text_.find(text, at + text.size())) ++n;
    return n;
}

}  // namespace engine
