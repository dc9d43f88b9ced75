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

// A command line: the program's name (when given) and the input's arguments, each ended by a zero byte (the
// last one may lack it).
inline std::vector<std::string> Arguments(const char* program, const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (program != nullptr) args.emplace_back(program);
    std::string_view rest = Text(data, size);
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return args;
}

// A finding: the process stops here so libFuzzer records the input; the line names the check that failed.
[[noreturn]] inline void Fail(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    std::fprintf(stderr, "fuzz: the check at %s:%u failed\n", file, line);
    __builtin_trap();
}

}  // namespace fuzz
