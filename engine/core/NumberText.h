#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Numbers as text, culture-neutral everywhere ("." decimal point, no grouping).
class NumberText {
  public:
    // The whole of `text` as a number of type T (no sign "+", no spaces, nothing after it); `out` is left
    // alone when it is not one.
    template <class T>
    static bool Parse(std::string_view text, T& out) {
        T value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return false;
        out = value;
        return true;
    }
    // The default float text form: C's "%.7g" ("2500", "12.5", "0.3333333").
    static std::string Float(double value);
};

}  // namespace engine
