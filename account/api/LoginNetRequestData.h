#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "account/api/JsonCodec.h"

namespace UserLogin {

// The base of every request payload: the "basic" map (the product number) and the user's id.
struct LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetRequestDataBase";
    std::map<std::string, Json> basic;
    std::optional<std::string> user_id;  // written as null while unknown

    static constexpr auto Fields() {
        return std::tuple{JsonField{"basic", &LoginNetRequestDataBase::basic},
                          JsonField{"user_id", &LoginNetRequestDataBase::user_id}};
    }
};

// The plain envelope: the payload as "requestData" beside three empty sealing members.
template <class T>
struct LoginNetRequestData {
    std::optional<T> requestData;
    std::string request_data;
    std::string sign;
    int64_t timestamp = 0;

    Json ToJson() const {
        Json out = Json::object();
        out["requestData"] = requestData ? JsonCodec<T>::Write(*requestData) : Json(nullptr);
        out["request_data"] = request_data;
        out["sign"] = sign;
        out["timestamp"] = timestamp;
        return out;
    }
};

// The sealed envelope: the payload travels encrypted in "request_data"; "requestData" carries "".
struct RequestData {
    std::string sign;
    int64_t timestamp = 0;
    Json requestData = "";
    std::string request_data;

    Json ToJson() const {
        Json out = Json::object();
        out["sign"] = sign;
        out["timestamp"] = timestamp;
        out["requestData"] = requestData;
        out["request_data"] = request_data;
        return out;
    }
};

}  // namespace UserLogin
