/*
 * Defines the plain records that the account client sends and receives as JSON. Each carries a
 * TypeName and a static Fields() tuple that pairs JSON names with member pointers, declared in the
 * record or inherited from the request base. Requests extend LoginNetRequestDataBase and put its
 * fields ahead of their own.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Payloads of the account requests (member names are the JSON names, written in the order listed).

struct LoginNetSendLogin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendLogin";
    std::string email;
    std::string password;
    // This hides the base's Fields(), so the base tuple has to be joined in explicitly; without it
    // the base members would drop out of the request. A new member needs an entry here as well as
    // a declaration, and its position decides where it is written.
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"email", &LoginNetSendLogin::email},
                                         JsonField{"password", &LoginNetSendLogin::password}});
    }
};

// Has the same members as the login payload but is a type of its own, with its own TypeName.
struct LoginNetSendRegister : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendRegister";
    std::string email;
    std::string password;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"email", &LoginNetSendRegister::email},
                                         JsonField{"password", &LoginNetSendRegister::password}});
    }
};

// Asks for the code that LoginNetSendResetPwd later sends back as captcha.
struct LoginNetSendGetSecureCode : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendGetSecureCode";
    std::string email;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"email", &LoginNetSendGetSecureCode::email}});
    }
};

// The e-mail is sent along with the code, as the user is not signed in by this request.
struct LoginNetSendResetPwd : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendResetPwd";
    std::string captcha;  // the secure code
    std::string email;
    std::string newPassword;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"captcha", &LoginNetSendResetPwd::captcha},
                                         JsonField{"email", &LoginNetSendResetPwd::email},
                                         JsonField{"newPassword", &LoginNetSendResetPwd::newPassword}});
    }
};

struct LoginNetSendVistorLogin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetSendVistorLogin";
    std::string uuid;
    // The id from the last visitor login, filled from the remembered preference.
    std::string userId;
    // Whole hours as GetTimeZone writes them, for example "+8" or "-5".
    std::string timeZone;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"uuid", &LoginNetSendVistorLogin::uuid},
                                         JsonField{"userId", &LoginNetSendVistorLogin::userId},
                                         JsonField{"timeZone", &LoginNetSendVistorLogin::timeZone}});
    }
};

struct LoginNetGetGetCoin : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetGetGetCoin";
    int64_t goldCoin = 0;
    // Filled with the login id of the signed-in user.
    std::string userId;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"goldCoin", &LoginNetGetGetCoin::goldCoin},
                                         JsonField{"userId", &LoginNetGetGetCoin::userId}});
    }
};

// The payload of the server-side deletion: only the base members (user_id names the account).
struct DeleteAccount : LoginNetRequestDataBase {
    // Fields() is inherited, so a member added here would not be written until this record
    // declares its own.
    static constexpr const char* TypeName = "DeleteAccount";
};

// The base payload as a record of its own (the token refresh sends nothing else).
struct LoginNetRequestBare : LoginNetRequestDataBase {
    // Carries the name of the base, not of this struct, unlike the other records.
    static constexpr const char* TypeName = "LoginNetRequestDataBase";
};

// Response data records.

struct LoginNetBackLogin {
    static constexpr const char* TypeName = "LoginNetBackLogin";
    // Must not be empty: the client turns a successful answer without it into a failure. It also
    // serves as the preference key of the account's slot.
    std::string id;
    std::string liveUserId;
    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &LoginNetBackLogin::id},
                          JsonField{"liveUserId", &LoginNetBackLogin::liveUserId}};
    }
};

struct LoginNetBackVisitorLogin {
    static constexpr const char* TypeName = "LoginNetBackVisitorLogin";
    // Becomes the login id and is remembered for the next visitor login; an empty one is refused
    // like that of a normal login.
    std::string id;
    std::string token;
    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &LoginNetBackVisitorLogin::id},
                          JsonField{"token", &LoginNetBackVisitorLogin::token}};
    }
};

// An answer that builds on the request base, so the base fields are part of its JSON form too.
struct LoginNetBackRefreshToken : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "LoginNetBackRefreshToken";
    int32_t expireTime = 0;
    std::string token;
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"expireTime", &LoginNetBackRefreshToken::expireTime},
                                         JsonField{"token", &LoginNetBackRefreshToken::token}});
    }
};

// Records without members: any JSON object converts to them.
struct LoginNetBackRegister {
    static constexpr const char* TypeName = "LoginNetBackRegister";
    // The empty tuple still has to be there, because the record has no base to inherit Fields()
    // from.
    static constexpr auto Fields() { return std::tuple{}; }
};

// The client looks at nothing in the data of this answer; success or failure comes from the
// response around it.
struct LoginNetBackResetPwd {
    static constexpr const char* TypeName = "LoginNetBackResetPwd";
    static constexpr auto Fields() { return std::tuple{}; }
};

// Stands for answers whose data does not matter, such as the one to the secure code request.
struct LoginEmpty {
    static constexpr const char* TypeName = "LoginEmpty";
    static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace UserLogin
