#pragma once
#include <string>
#include <string_view>

namespace UserLogin {

// MD5 digests as the signature of the sealed envelope uses them.
class MD5Helper {
  public:
    // MD5 of the text's ASCII bytes, each character beyond ASCII (a whole UTF-8 sequence, or a stray byte)
    // counted as one "?", as 32 upper-case hexadecimal digits.
    static std::string CreateMD5(std::string_view text);
    // The text as the digest reads it.
    static std::string ToAscii(std::string_view text);
};

}  // namespace UserLogin
