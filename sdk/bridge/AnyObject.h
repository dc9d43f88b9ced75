#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace sdk::bridge {

// The "any object" argument and answer of the action protocol: nothing (null), a plain value, or an
// opaque object of the host side (an interface proxy, a handle) that only knows its text form.
class AnyObject {
  public:
    class Opaque {
      public:
        virtual ~Opaque() = default;
        virtual std::string ToString() const = 0;
    };
    using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<const Opaque>>;

    AnyObject() = default;
    AnyObject(std::nullptr_t) {}
    AnyObject(bool v) : value_(v) {}
    AnyObject(int32_t v) : value_(v) {}
    AnyObject(int64_t v) : value_(v) {}
    AnyObject(float v) : value_(v) {}
    AnyObject(double v) : value_(v) {}
    AnyObject(std::string v) : value_(std::move(v)) {}
    AnyObject(const char* v) : value_(v ? Value(std::string(v)) : Value()) {}
    AnyObject(std::shared_ptr<const Opaque> v) : value_(v ? Value(std::move(v)) : Value()) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&value_);
    }
    // The object's ordinary text form; "" for null.
    std::string ToString() const;
    bool operator==(const AnyObject& other) const { return value_ == other.value_; }

  private:
    Value value_;
};

}  // namespace sdk::bridge
