#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// A finding: the process stops here so libFuzzer records the input.
[[noreturn]] inline void Fail() {
    __builtin_trap();
}

}  // namespace fuzz
