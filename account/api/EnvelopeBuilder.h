#pragma once
#include <map>
#include <string>

#include "account/api/AccountKeys.h"
#include "account/api/EncryptionData.h"
#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Builds the two request envelopes.
class EnvelopeBuilder {
  public:
    // The plain envelope of a payload (nullptr: no payload). The payload's "basic" becomes exactly
    // {"product_id": the product number}; a non-empty `loginId` becomes its "user_id", otherwise the
    // payload keeps the user_id it has.
    template <class T>
    static EncryptionData Plain(const T* payload, const std::string& loginId) {
        LoginNetRequestData<T> envelope;
        if (payload) {
            T copy = *payload;
            copy.basic = {{"product_id", Json(AccountKeys::Get().productId)}};
            if (!loginId.empty()) copy.user_id = loginId;
            envelope.requestData = std::move(copy);
        }
        EncryptionData data;
        data.strData = envelope.ToJson().dump();
        return data;
    }

    // The sealed envelope of a free-form map: "basic" is added from `basicDict` when the map has none, the
    // map's JSON is AES-encrypted under a fresh IV, the IV is RSA-wrapped and the result signed.
    static EncryptionData Sealed(std::map<std::string, Json> map,
                                 const std::map<std::string, Json>& basicDict);
};

}  // namespace UserLogin
