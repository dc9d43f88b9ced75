#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/bridge/AnyObject.h"

namespace sdk::bridge {

// The ordinary text forms used in log lines and protocol texts: "True"/"False" for booleans, the
// default float text form ("%.7g") for floats, the shortest round-trip form for doubles.
class TextForm {
  public:
    static std::string Of(bool v) { return v ? "True" : "False"; }
    static std::string Of(float v);
    static std::string Of(double v);
    static std::string Of(std::string_view v) { return std::string(v); }
    static std::string Of(const std::string& v) { return v; }
    static std::string Of(const char* v) { return v ? std::string(v) : std::string(); }
    static std::string Of(std::nullptr_t) { return {}; }
    static std::string Of(const AnyObject& v) { return v.ToString(); }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    static std::string Of(T v) {
        return std::to_string(v);
    }
    static std::string Of(char v) { return std::string(1, v); }
    // An absent optional has no text (as a null piece).
    template <class T>
    static std::string Of(const std::optional<T>& v) {
        return v ? Of(*v) : std::string();
    }

    // Ordinal comparison that ignores the case of ASCII letters.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace sdk::bridge
