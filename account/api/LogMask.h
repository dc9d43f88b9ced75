#pragma once
#include <string>
#include <string_view>

namespace UserLogin {

// Request and response texts as they may appear in the log: the values of the secret members
// ("password", "newPassword", "token", "captcha") are replaced at any depth of the JSON.
class LogMask {
  public:
    static constexpr const char* Mask = "***";
    // Text that is not JSON is returned as it is; it has no members to hide.
    static std::string Masked(std::string_view text);
    static bool IsSecretMember(std::string_view name);
};

}  // namespace UserLogin
