/*
 * Defines what the account requests send and what their answers hold, each as a plain struct that
 * converts itself to and from JSON. Request records first let their base write or read its members
 * and then handle their own in the same object, so the JSON stays flat. Write and Read of a record
 * must use the same key texts, because these are the wire names and nothing else ties the two
 * together.
 */
#pragma once
#include <cstdint>
#include <string>

#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Payloads of the account requests (member names are the JSON names).

struct LoginNetSendLogin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendLogin";
    std::string email;
    std::string password;
    void Write(Json& out) const {
        // The base goes first into the same object, so a member here with the same key as a base
        // member would replace its value.
        LoginNetRequestDataBase::Write(out);
        out["email"] = email;
        out["password"] = password;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        // Get returns something that can be called again, so the members are read in one chain; a
        // new member has to be added both here and in Write.
        in.Get("email", email).Get("password", password);
    }
};

// Has the same members as the login payload but is a type of its own, with its own TypeName.
struct LoginNetSendRegister : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendRegister";
    std::string email;
    std::string password;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["email"] = email;
        out["password"] = password;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("email", email).Get("password", password);
    }
};

// Asks for the secure code that LoginNetSendResetPwd then carries as captcha.
struct LoginNetSendGetSecureCode : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendGetSecureCode";
    std::string email;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["email"] = email;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("email", email);
    }
};

struct LoginNetSendResetPwd : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendResetPwd";
    std::string captcha;  // the secure code
    std::string email;
    std::string newPassword;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["captcha"] = captcha;
        out["email"] = email;
        out["newPassword"] = newPassword;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("captcha", captcha).Get("email", email).Get("newPassword", newPassword);
    }
};

struct LoginNetSendVistorLogin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendVistorLogin";
    // SendVisitorLogin fills this from Sdk::GetGaId.
    std::string uuid;
    // The id from the last visitor login.
    std::string userId;
    // Whole hours as text with a sign, such as "+8" or "-5", as GetTimeZone makes it.
    std::string timeZone;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["uuid"] = uuid;
        out["userId"] = userId;
        out["timeZone"] = timeZone;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("uuid", uuid).Get("userId", userId).Get("timeZone", timeZone);
    }
};

struct LoginNetGetGetCoin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetGetGetCoin";
    // 64 bits wide, matching the parameter of AddGoldHttp, so a large balance is not cut.
    int64_t goldCoin = 0;
    std::string userId;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["goldCoin"] = goldCoin;
        out["userId"] = userId;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("goldCoin", goldCoin).Get("userId", userId);
    }
};

// The payload of the server-side deletion: only the base members (user_id names the account).
struct DeleteAccount : LoginNetRequestDataBase {
    // Write and Read are inherited, so the payload has no keys beyond those of the base.
    static constexpr const char* TypeName = "DeleteAccount";
};

// The base payload as a record of its own (the token refresh sends nothing else).
struct LoginNetRequestBare : LoginNetRequestDataBase {
    // Gives the name of the base, not of this struct, so code that uses TypeName sees the base
    // payload.
    static constexpr const char* TypeName = "LoginNetRequestDataBase";
};

// Response data records.

struct LoginNetBackLogin {
    static constexpr const char* TypeName = "LoginNetBackLogin";
    // Must not be empty in a successful answer: the login handler turns such an answer into a
    // failure. It is also used as the preference key that holds the account's slot.
    std::string id;
    std::string liveUserId;
    void Read(JsonIn& in) { in.Get("id", id).Get("liveUserId", liveUserId); }
    void Write(Json& out) const {
        out["id"] = id;
        out["liveUserId"] = liveUserId;
    }
};

struct LoginNetBackVisitorLogin {
    static constexpr const char* TypeName = "LoginNetBackVisitorLogin";
    // Checked like the id of LoginNetBackLogin, then kept as the login id and as the last visitor
    // id.
    std::string id;
    // Decoded for the caller's callback; the visitor login handler itself uses only id.
    std::string token;
    void Read(JsonIn& in) { in.Get("id", id).Get("token", token); }
    void Write(Json& out) const {
        out["id"] = id;
        out["token"] = token;
    }
};

// An answer that extends the request base, so Read also takes the base members from the response
// data.
struct LoginNetBackRefreshToken : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetBackRefreshToken";
    int32_t expireTime = 0;
    std::string token;
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("expireTime", expireTime).Get("token", token);
    }
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["expireTime"] = expireTime;
        out["token"] = token;
    }
};

// Records without members: any JSON object converts to them.
struct LoginNetBackRegister {
    // SendRegisterAccount decodes its answer as plain Json and does not use this record.
    static constexpr const char* TypeName = "LoginNetBackRegister";
    void Read(JsonIn&) {}
    void Write(Json&) const {}
};
struct LoginNetBackResetPwd {
    static constexpr const char* TypeName = "LoginNetBackResetPwd";
    // Reads nothing, so for the password reset only the code and message around the data can tell
    // the outcome.
    void Read(JsonIn&) {}
    void Write(Json&) const {}
};
struct LoginEmpty {
    // Stands for an answer whose data does not matter, as with the secure code request.
    static constexpr const char* TypeName = "LoginEmpty";
    void Read(JsonIn&) {}
    void Write(Json&) const {}
};

}  // namespace UserLogin
