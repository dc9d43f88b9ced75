/*
 * Folds text to ASCII before hashing, so the digest depends on the folded form and not on the
 * original UTF-8 bytes.
 */
#include "account/api/MD5Helper.h"

#include "engine/core/AsciiText.h"
#include "engine/platform/Crypto.h"

namespace UserLogin {
std::string MD5Helper::ToAscii(std::string_view text) {
    return engine::AsciiText::Folded(text);
}

std::string MD5Helper::CreateMD5(std::string_view text) {
    return engine::Crypto::HexUpper(engine::Crypto::Md5(ToAscii(text)));
}

}  // namespace UserLogin
