#pragma once
#include <string>

namespace UserLogin {

// One prepared request: the body to post and, for a sealed envelope, the values of its headers.
struct EncryptionData {
    std::string strData;    // the body text
    std::string rsaEncKey;  // the RSA-wrapped IV (Base64), or empty for a plain envelope
    std::string sign;       // the signature, or empty
    std::string strStamp;   // the signed timestamp as decimal text, or empty
};

}  // namespace UserLogin
