#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The one way content numbers are read (from nlohmann::json or nlohmann::ordered_json): a JSON number becomes
// a T only when T holds it, so a value outside T's range is refused instead of wrapping (4294967046 read as
// an int is not -250) or turning into infinity (1e300 read as a float).
class JsonNumber {
  public:
    // Whether `j` is a number that T holds: for a floating type a finite number within its range, for an
    // integer type a number within its range, whose fraction a read cuts off as a cast does.
    template <class T, class Json>
    static bool Fits(const Json& j) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (!j.is_number()) return false;
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) return std::in_range<T>(j.template get<std::uint64_t>());
            if (j.is_number_integer()) return std::in_range<T>(j.template get<std::int64_t>());
            const double value = j.template get<double>();
            // One past each end, held exactly as a double for every integer type of up to 64 bits.
            return value > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
                   value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        } else {
            const double value = j.template get<double>();
            return std::isfinite(value) &&
                   std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max());
        }
    }

    // `j` as a T, or nothing when it is no number or T does not hold it.
    template <class T, class Json>
    static std::optional<T> Read(const Json& j) {
        if (!Fits<T>(j)) return std::nullopt;
        if constexpr (std::is_integral_v<T>)
            if (j.is_number_float())
                return static_cast<T>(j.template get<double>());  // in range: checked above
        return j.template get<T>();
    }

    // Why Read<T>(j) answers nothing, as a phrase naming the value, for a content error line.
    template <class Json>
    static std::string Refusal(const Json& j) {
        if (!j.is_number()) return "expected a number, not " + j.dump();
        return "the number " + j.dump() + " is out of range";
    }

    // The member `name` of `object` as a T; `fallback` when the member is absent or `object` is no object,
    // nothing when the member is there but no T.
    template <class T, class Json, class Key>
    static std::optional<T> Member(const Json& object, const Key& name, T fallback) {
        if (!object.is_object()) return fallback;
        auto it = object.find(name);
        if (it == object.end()) return fallback;
        return Read<T>(*it);
    }
};

}  // namespace engine
