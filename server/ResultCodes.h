#pragma once

namespace server {

// The `code` member of every answer. 200 is success; 1002201 is the client's "wrong secure code" (it marks
// the secure-code field). Every other failure carries a non-empty message, which the client shows. 1002203
// and 1002501..1002503 mean forced / rejected logins to the client, so this server never uses them.
namespace ResultCodes {
inline constexpr int kOk = 200;
inline constexpr int kMalformedRequest = 1001001;
inline constexpr int kBadSignature = 1001002;
inline constexpr int kUnknownProduct = 1001003;
inline constexpr int kServerError = 1001500;
inline constexpr int kEmailTaken = 1002101;
inline constexpr int kInvalidAccountData = 1002102;
inline constexpr int kWrongEmailOrPassword = 1002103;
inline constexpr int kNoSuchEmail = 1002104;
inline constexpr int kWrongSecureCode = 1002201;
inline constexpr int kSecureCodeTooSoon = 1002202;
inline constexpr int kUnknownUser = 1002301;
// A coin amount that is negative or would take the balance out of range.
inline constexpr int kBadAmount = 1002302;
}  // namespace ResultCodes

}  // namespace server
