/*
 * Builds the sealed request: the map is encrypted under a fresh IV, the IV is wrapped with RSA,
 * and a digest binds ciphertext and time to the signing key. The ciphertext goes into the body,
 * while wrapped IV, signature and stamp are returned separately for the headers.
 */
#include "account/api/EnvelopeBuilder.h"

#include "account/api/AESHelper.h"
#include "account/api/ApiTransport.h"
#include "account/api/MD5Helper.h"
#include "account/api/RSAHelper.h"

namespace UserLogin {

EncryptionData EnvelopeBuilder::Sealed(std::map<std::string, Json> map,
                                       const std::map<std::string, Json>& basicDict) {
    // A "basic" entry supplied by the caller wins as a whole; it is not merged with basicDict.
    if (map.find("basic") == map.end()) {
        Json basic = Json::object();
        for (const auto& [key, value] : basicDict) basic[key] = value;
        map["basic"] = std::move(basic);
    }
    const AccountKeys& keys = AccountKeys::Get();
    const std::string iv = AESHelper::GenerateIV(16);
    const std::string cipher =
        AESHelper::Encrypt(JsonCodec<std::map<std::string, Json>>::Write(map).dump(), iv);
    const std::string wrapped = RSAHelper::Encrypt(iv, keys.PUBLIC_KEY_RSA_XML);
    const std::string stamp = std::to_string(ApiTransport::localTimeStampMill());
    // The digest covers this exact stamp text, so the same string must be returned in strStamp.
    const std::string sign =
        MD5Helper::CreateMD5(keys.SIGN_KEY + cipher + keys.SIGN_KEY + stamp + keys.SIGN_KEY);

    RequestData envelope;
    envelope.request_data = cipher;
    envelope.requestData = "";
    envelope.sign = "";
    envelope.timestamp = ApiTransport::localTimeStampMill();

    EncryptionData data;
    data.strData = envelope.ToJson().dump();
    data.rsaEncKey = wrapped;
    data.sign = sign;
    data.strStamp = stamp;
    return data;
}

}  // namespace UserLogin
