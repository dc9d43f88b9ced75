#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/NumberText.h"

namespace UserLogin {

// JSON as the account API speaks it; member order is kept so log lines read like what was sent.
using Json = nlohmann::ordered_json;

// Reads JSON values into the API's records and writes records back, without exceptions: a value of the
// wrong kind is an error text, which the response decoding logs.
template <class T, class = void>
struct JsonCodec;

// Reads the members of one JSON object; the first problem is kept as the error and later reads do nothing.
class JsonIn {
  public:
    // A value that is not an object sets the error at once, so the lookups that follow are skipped
    // and never search a non-object.
    JsonIn(const Json& value, std::string_view typeName) : value_(value) {
        if (!value.is_object())
            error_ = std::string("expected a JSON object for ") + std::string(typeName) + ", got " +
                     value.type_name();
    }
    // A member that is absent or null keeps the field's value.
    template <class T>
    JsonIn& Get(const char* name, T& field) {
        // This check makes chained calls work: the first error survives, and the record tests it
        // once at the end.
        if (!error_.empty()) return *this;
        auto it = value_.find(name);
        if (it == value_.end() || it->is_null()) return *this;
        std::string error;
        // Names pile up from the outside in, so a bad inner value reads like: member "a": member
        // "b": expected a number, got boolean.
        if (!JsonCodec<T>::Read(*it, field, error)) error_ = std::string("member \"") + name + "\": " + error;
        return *this;
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    // Only a reference is held, so the JSON value must outlive the reader.
    const Json& value_;
    std::string error_;
};

// Strict on purpose of type: 0, 1 and "true" are errors. The comma expression here and below
// stores the error text and then returns false.
template <>
struct JsonCodec<bool> {
    static const char* Name() { return "Boolean"; }
    static bool Read(const Json& j, bool& out, std::string& error) {
        if (!j.is_boolean()) return error = std::string("expected a boolean, got ") + j.type_name(), false;
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool value) { return value; }
};

template <>
struct JsonCodec<std::string> {
    static const char* Name() { return "String"; }
    // A number is taken as its decimal text (servers differ on whether ids are numbers or texts).
    static bool Read(const Json& j, std::string& out, std::string& error) {
        if (j.is_string()) return out = j.get<std::string>(), true;
        // The number 42 becomes "42". The JSON text is rebuilt from the parsed number, so 1.50
        // becomes "1.5".
        if (j.is_number()) return out = j.dump(), true;
        error = std::string("expected a text, got ") + j.type_name();
        return false;
    }
    static Json Write(const std::string& value) { return value; }
};

// Whole numbers may arrive as integers, as floats without a fraction, or as text. Booleans are
// excluded from this template so that they reach their own codec.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return sizeof(T) == 8 ? "Int64" : "Int32"; }
    static bool Read(const Json& j, T& out, std::string& error) {
        if (j.is_number_integer()) {
            // The library stores signed and unsigned integers apart. Reading each in its own kind
            // keeps a value above the signed 64-bit maximum from turning negative before the range
            // check.
            if (j.is_number_unsigned()) return Fits(j.get<uint64_t>(), out, error);
            return Fits(j.get<int64_t>(), out, error);
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // 3.0 is read as 3, while 3.5 is refused rather than rounded.
            if (std::isfinite(d) && d == std::trunc(d) &&
                d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max()))
                return out = static_cast<T>(d), true;
            return error = "the number " + j.dump() + " is not a whole " + Name(), false;
        }
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            // Text that parses as a number of the target type is accepted, for servers that send
            // numbers in quotes.
            if (engine::NumberText::Parse(s, out)) return true;
            return error = "the text \"" + s + "\" is not a whole " + Name(), false;
        }
        error = std::string("expected a number, got ") + j.type_name();
        return false;
    }
    static Json Write(T value) { return value; }

  private:
    template <class V>
    static bool Fits(V value, T& out, std::string& error) {
        // The comparison is by mathematical value whatever the signedness: 3000000000 does not fit
        // a 32-bit signed field, and -1 does not fit an unsigned one.
        if (std::in_range<T>(value)) return out = static_cast<T>(value), true;
        error = "the number " + std::to_string(value) + " does not fit an " + Name();
        return false;
    }
};

// Unlike the integer codec, this one takes no numbers in quotes. Integers are accepted and
// converted.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return sizeof(T) == 4 ? "Single" : "Double"; }
    static bool Read(const Json& j, T& out, std::string& error) {
        if (!j.is_number()) return error = std::string("expected a number, got ") + j.type_name(), false;
        out = j.get<T>();
        return true;
    }
    static Json Write(T value) { return value; }
};

// Any JSON value (the API's "object").
template <>
struct JsonCodec<Json> {
    static const char* Name() { return "Object"; }
    static bool Read(const Json& j, Json& out, std::string&) { return out = j, true; }
    static Json Write(const Json& value) { return value; }
};

template <class U>
struct JsonCodec<std::vector<U>> {
    static std::string Name() { return std::string("List<") + JsonCodec<U>::Name() + ">"; }
    static bool Read(const Json& j, std::vector<U>& out, std::string& error) {
        if (!j.is_array()) return error = std::string("expected an array, got ") + j.type_name(), false;
        // Elements are collected aside, so one bad element fails the whole list and leaves the
        // caller's list as it was.
        std::vector<U> items;
        for (const Json& element : j) {
            U item{};
            if (!JsonCodec<U>::Read(element, item, error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<U>& items) {
        Json array = Json::array();
        for (const U& item : items) array.push_back(JsonCodec<U>::Write(item));
        return array;
    }
};

// A value that may be missing: null reads as nothing and nothing writes null.
template <class U>
struct JsonCodec<std::optional<U>> {
    static auto Name() { return JsonCodec<U>::Name(); }
    static bool Read(const Json& j, std::optional<U>& out, std::string& error) {
        // This serves null list elements; for a null member, JsonIn::Get returns before any codec
        // runs.
        if (j.is_null()) return out.reset(), true;
        // Decoding into a fresh value keeps the old content when the read fails.
        U value{};
        if (!JsonCodec<U>::Read(j, value, error)) return false;
        out = std::move(value);
        return true;
    }
    static Json Write(const std::optional<U>& value) {
        return value ? JsonCodec<U>::Write(*value) : Json(nullptr);
    }
};

template <>
struct JsonCodec<std::map<std::string, Json>> {
    static const char* Name() { return "Dictionary<String,Object>"; }
    static bool Read(const Json& j, std::map<std::string, Json>& out, std::string& error) {
        if (!j.is_object()) return error = std::string("expected a JSON object, got ") + j.type_name(), false;
        // Old entries are removed first, so the result is a replacement and not a merge.
        out.clear();
        for (const auto& [key, value] : j.items()) out[key] = value;
        return true;
    }
    static Json Write(const std::map<std::string, Json>& map) {
        Json object = Json::object();
        // Members come out in the map's sorted key order: "b" inserted before "a" is still written
        // after it.
        for (const auto& [key, value] : map) object[key] = value;
        return object;
    }
};

// One member of a record: its JSON name and the field it is read into and written from.
template <class Member>
struct JsonField {
    const char* name;
    Member member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17, which builds the fuzzers).
template <class Member>
JsonField(const char*, Member) -> JsonField<Member>;

template <class T>
concept JsonRecord = std::is_class_v<T> && requires {
    T::TypeName;
};
template <class T>
concept JsonFieldListed = JsonRecord<T> && requires {
    T::Fields();
};

// Reads and writes the members a record lists (see the codec of records below).
template <class T>
struct JsonFieldList {
    static void Read(JsonIn& in, T& record) {
        ReadEach(in, record, T::Fields(),
                 std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
    }
    static void Write(Json& out, const T& record) {
        WriteEach(out, record, T::Fields(),
                  std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
    }

  private:
    template <class Fields, std::size_t... I>
    static void ReadEach(JsonIn& in, T& record, const Fields& fields, std::index_sequence<I...>) {
        (in.Get(std::get<I>(fields).name, record.*(std::get<I>(fields).member)), ...);
    }
    template <class Fields, std::size_t... I>
    static void WriteEach(Json& out, const T& record, const Fields& fields, std::index_sequence<I...>) {
        (WriteOne(out, std::get<I>(fields).name, record.*(std::get<I>(fields).member)), ...);
    }
    template <class V>
    static bool WriteOne(Json& out, const char* name, const V& value) {
        out[name] = JsonCodec<V>::Write(value);
        return true;
    }
};

// A record names its members once, in the order they are written: `static constexpr auto Fields()` answers a
// `std::tuple` of JsonField (a payload's starts with its base's, through `std::tuple_cat`). A member that is
// absent or null keeps the field's value; the first of the wrong kind is the record's error. A record
// without such a list reads itself with `void Read(JsonIn&)` and writes itself with `void Write(Json&)
// const`.
template <JsonRecord T>
struct JsonCodec<T> {
    static const char* Name() { return T::TypeName; }
    static bool Read(const Json& j, T& out, std::string& error) {
        JsonIn in(j, T::TypeName);
        T record{};
        if constexpr (JsonFieldListed<T>)
            JsonFieldList<T>::Read(in, record);
        else
            record.Read(in);
        if (!in.ok()) return error = in.error(), false;
        out = std::move(record);
        return true;
    }
    static Json Write(const T& record) {
        Json object = Json::object();
        if constexpr (JsonFieldListed<T>)
            JsonFieldList<T>::Write(object, record);
        else
            record.Write(object);
        return object;
    }
};

}  // namespace UserLogin
