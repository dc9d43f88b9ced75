#pragma once
#include <cstdint>
#include <string>

namespace UserLogin {

// What the player reads when the account service refuses a request: the text of the answer's result code
// in the current language (the string tables' key "result." + code), else the service's own message,
// which it writes in English.
class ServiceAnswer {
  public:
    static std::string Text(int32_t code, const std::string& message);
    static std::string KeyOf(int32_t code) { return "result." + std::to_string(code); }
};

}  // namespace UserLogin
