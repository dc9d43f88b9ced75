/*
 * Parses a text as JSON, walks all objects and arrays, and overwrites secret values in the parsed
 * copy before writing it out again.
 */
#include "account/api/LogMask.h"

#include "account/api/JsonCodec.h"

namespace UserLogin {
namespace {

void MaskIn(Json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            // The whole value is replaced, even an object or array. Null stays visible, which
            // shows in the log that nothing was sent.
            if (LogMask::IsSecretMember(key) && !member.is_null()) {
                member = LogMask::Mask;
            } else {
                MaskIn(member);
            }
        }
    } else if (value.is_array()) {
        for (Json& element : value) MaskIn(element);
    }
}

}  // namespace

bool LogMask::IsSecretMember(std::string_view name) {
    return name == "password" || name == "newPassword" || name == "token" || name == "captcha";
}

std::string LogMask::Masked(std::string_view text) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::string(text);
    MaskIn(value);
    // The replace handler substitutes invalid UTF-8; the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace UserLogin
