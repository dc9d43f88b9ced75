#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "account/api/JsonCodec.h"

namespace UserLogin {

// The account server's answer. `data` is the value as received; `dataObject` is what decoding made of
// it. A record the client makes itself, before any answer, carries code -1: that is a failed request.
template <class T>
struct LoginNetResponseData {
    using DataType = T;
    Json data;
    std::optional<T> dataObject;
    int32_t code = -1;
    std::string description;
    std::string message;
    int64_t timestamp = 0;
    int64_t goldCoin = 0;

    bool isSuccess() const { return code == 200; }
    bool isRejectLogin() const { return code == 1002501 || code == 1002502 || code == 1002503; }
    bool isForceLogin() const { return code == 1002203; }
    bool isEmailOrPwdError() const { return !isRejectLogin() && !isForceLogin() && !message.empty(); }

    void ReadMembers(JsonIn& in) {
        in.Get("code", code).Get("description", description).Get("message", message);
        in.Get("timestamp", timestamp).Get("goldCoin", goldCoin);
    }
};

}  // namespace UserLogin
