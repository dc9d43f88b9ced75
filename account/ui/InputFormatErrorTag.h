#pragma once
#include <cstdint>

namespace UserLogin {

// The input fields of a login dialog that failed their rule, as a bit set.
enum class InputFormatErrorTag : int32_t {
    None = 0,
    FirstName = 1,
    LastName = 2,
    Email = 4,
    Pwd = 8,
    PwdConfirm = 16,
    Agree = 32,
    SecureCode = 64,
    ZipCode = 128,
};

constexpr InputFormatErrorTag operator|(InputFormatErrorTag a, InputFormatErrorTag b) {
    return static_cast<InputFormatErrorTag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasTag(InputFormatErrorTag tags, InputFormatErrorTag tag) {
    return (static_cast<int32_t>(tags) & static_cast<int32_t>(tag)) != 0;
}

}  // namespace UserLogin
