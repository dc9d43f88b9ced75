#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace fuzz {

// Log lines are the code's answer to bad input, not a finding: they are dropped, so runs stay fast and quiet.
inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits off the first byte (a selector) and answers it; the rest stays in `data`/`size`.
inline uint8_t TakeByte(const uint8_t*& data, size_t& size) {
    if (size == 0) return 0;
    --size;
    return *data++;
}

// The text before the first `end` (all of it when there is none); it and the `end` are taken off `text`.
inline std::string_view TakeUntil(std::string_view& text, char end) {
    const size_t at = text.find(end);
    const std::string_view part = text.substr(0, at);
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
    return part;
}

// A command line: the program's name (when given) and the input's arguments, each ended by a zero byte (the
// last one may lack it).
inline std::vector<std::string> Arguments(const char* program, const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (program != nullptr) args.emplace_back(program);
    for (std::string_view rest = Text(data, size); !rest.empty();) args.emplace_back(TakeUntil(rest, '\0'));
    return args;
}

// A finding: the process stops here so libFuzzer records the input; the line names the check that failed.
[[noreturn]] inline void Fail(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    std::fprintf(stderr, "fuzz: the check at %s:%u failed\n", file, line);
    __builtin_trap();
}

}  // namespace fuzz
