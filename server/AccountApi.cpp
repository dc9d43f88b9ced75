/*
 * Turns the JSON payload of an account request into calls on the account store and wraps the
 * outcome in an answer envelope. The handlers share one path: read the fields, refuse if a needed
 * user id is missing, call the store, then answer through Refused for a failed status or through
 * Ok with the data. The coin handlers finish in CoinAnswer instead. No request state is kept here
 * between calls; what lasts is in the stores and the outbox.
 */
#include "server/AccountApi.h"

#include "engine/core/Log.h"
#include "server/EnvelopeCodec.h"
#include "server/PayloadFields.h"

namespace server {

using nlohmann::json;
namespace RC = ResultCodes;

namespace {
// The answer when the payload yields no user id, given before the store is asked.
const Status kNoUser = Status::Fail(RC::kUnknownUser, "Unknown user: sign in again.");
}  // namespace

json AccountApi::Ok(json data) const {
    return EnvelopeCodec::Answer(RC::kOk, "success", std::move(data), clock_.NowMs());
}

// A refusal carries the status's own code and message with null data, so clients must check the
// code before reading data.
json AccountApi::Refused(const Status& status) const {
    return EnvelopeCodec::Answer(status.code, status.message, nullptr, clock_.NowMs());
}

json AccountApi::Register(const json& payload) {
    auto result =
        accounts_.Register(PayloadFields::Text(payload, "email"), PayloadFields::Text(payload, "password"));
    if (!result.status.ok()) return Refused(result.status);
    engine::Log::Info("register: new account " + std::to_string(result.user.id));
    return Ok(json{{"id", std::to_string(result.user.id)}});
}

json AccountApi::Login(const json& payload) {
    auto result =
        accounts_.Login(PayloadFields::Text(payload, "email"), PayloadFields::Text(payload, "password"));
    if (!result.status.ok()) {
        // The log gives neither the reason nor the e-mail; the reason goes only to the caller.
        engine::Log::Info("login: refused");
        return Refused(result.status);
    }
    engine::Log::Info("login: account " + std::to_string(result.user.id) + " signed in");
    // No token is included here, unlike in VisitorLogin; RefreshToken issues one for the id. Ids
    // go out as strings, in the other answers too.
    return Ok(json{{"id", std::to_string(result.user.id)}, {"liveUserId", result.user.liveUserId}});
}

json AccountApi::Logout(const json& payload) {
    // The id is accepted under either spelling.
    auto userId = PayloadFields::Id(payload, {"user_id", "userId"});
    if (!userId) return Refused(kNoUser);
    Status status = accounts_.RevokeTokens(*userId);
    return status.ok() ? Ok(true) : Refused(status);
}

json AccountApi::RefreshToken(const json& payload) {
    auto userId = PayloadFields::Id(payload, {"user_id", "userId"});
    if (!userId) return Refused(kNoUser);
    auto result = accounts_.IssueToken(*userId);
    if (!result.status.ok()) return Refused(result.status);
    // The expiry is narrowed to 32 bits, so it must not exceed 2147483647.
    return Ok(json{{"expireTime", static_cast<std::int32_t>(result.expiresAt)}, {"token", result.token}});
}

json AccountApi::FindPassword(const json& payload) {
    auto result = accounts_.RequestSecureCode(PayloadFields::Text(payload, "email"));
    if (!result.status.ok()) return Refused(result.status);
    // The store has already issued the code at this point. If delivery fails it is withdrawn, so
    // that no code stays usable that its owner never received.
    if (!outbox_.Deliver(result.email, result.code, result.expiresAt)) {
        accounts_.WithdrawSecureCode(result.email);
        return Refused(
            Status::Fail(RC::kServerError, "The secure code could not be sent. Please try again."));
    }
    // The answer is an empty object: the code travels only through the outbox and is not shown to
    // the caller.
    return Ok(json::object());
}

json AccountApi::ResetPassword(const json& payload) {
    Status status = accounts_.ResetPassword(PayloadFields::Text(payload, "email"),
                                            PayloadFields::Text(payload, "captcha"),
                                            PayloadFields::Text(payload, "newPassword"));
    if (!status.ok()) return Refused(status);
    engine::Log::Info("password/reset: password changed");
    return Ok(json::object());
}

json AccountApi::VisitorLogin(const json& payload) {
    auto result =
        accounts_.VisitorLogin(PayloadFields::Text(payload, "uuid"), PayloadFields::Text(payload, "userId"));
    if (!result.status.ok()) return Refused(result.status);
    // A second store step that can fail by itself. The request is then refused although the
    // visitor login before it succeeded.
    auto token = accounts_.IssueToken(result.user.id);
    if (!token.status.ok()) return Refused(token.status);
    engine::Log::Info("vistorLogin: visitor " + std::to_string(result.user.id) + " signed in");
    return Ok(json{{"id", std::to_string(result.user.id)}, {"token", token.token}});
}

json AccountApi::DeleteAccount(const json& payload) {
    auto userId = PayloadFields::Id(payload, {"user_id", "userId"});
    if (!userId) return Refused(kNoUser);
    Status status = accounts_.Delete(*userId);
    if (!status.ok()) return Refused(status);
    // Done only after the account is gone, so a refused deletion leaves the user's rewards
    // untouched.
    rewards_.ForgetUser(*userId);
    engine::Log::Info("del: account " + std::to_string(*userId) + " deleted");
    return Ok(true);
}

json AccountApi::CoinAnswer(const AccountStore::CoinResult& result, std::int64_t userId) const {
    if (!result.status.ok()) return Refused(result.status);
    json answer = Ok(json{{"goldCoin", result.goldCoin}, {"userId", std::to_string(userId)}});
    // The balance appears twice, inside the data and at the top level of the envelope: with 250
    // coins both read 250. A change to one must be made to the other.
    answer["goldCoin"] = result.goldCoin;
    return answer;
}

json AccountApi::GetCoin(const json& payload) {
    auto userId = PayloadFields::Id(payload, {"userId", "user_id"});
    if (!userId) return Refused(kNoUser);
    return CoinAnswer(accounts_.Coins(*userId), *userId);
}

json AccountApi::AddCoin(const json& payload) {
    auto userId = PayloadFields::Id(payload, {"userId", "user_id"});
    if (!userId) return Refused(kNoUser);
    // A missing or non-integer amount is malformed, while -5 is well formed but refused as a bad
    // amount. Zero passes both checks and goes on to the store.
    auto amount = PayloadFields::Integer(payload, "goldCoin");
    if (!amount) return Refused(Status::Fail(RC::kMalformedRequest, "goldCoin must be an integer."));
    // A report adds coins won in the game; it never takes any away.
    if (*amount < 0) return Refused(Status::Fail(RC::kBadAmount, "goldCoin must not be negative."));
    return CoinAnswer(accounts_.AddCoins(*userId, *amount), *userId);
}

}  // namespace server
