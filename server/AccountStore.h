#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"
#include "server/Database.h"
#include "server/ServerClock.h"
#include "server/Status.h"

namespace server {

// Accounts (e-mail and visitor), their login tokens, password-reset secure codes and reported coins.
// Passwords are kept only as slow salted hashes; tokens and secure codes only as SHA-256 digests.
class AccountStore {
  public:
    struct Settings {
        int passwordIterations = engine::Crypto::kPasswordIterations;
        std::int64_t secureCodeLifetimeSeconds = 600;
        std::int64_t secureCodeResendSeconds = 60;
        int secureCodeMaxAttempts = 5;
        std::int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    };

    struct User {
        std::int64_t id = 0;
        std::string email;  // empty for a visitor
        std::string liveUserId;
        std::int64_t goldCoin = 0;
    };
    struct UserResult {
        Status status;
        User user;
    };
    struct TokenResult {
        Status status;
        std::string token;
        std::int64_t expiresAt = 0;  // Unix seconds
    };
    struct CodeResult {
        Status status;
        std::string email;  // normalised
        std::string code;
        std::int64_t expiresAt = 0;  // Unix seconds
    };
    struct CoinResult {
        Status status;
        std::int64_t goldCoin = 0;
    };

    AccountStore(Database& db, const ServerClock& clock, Settings settings);

    UserResult Register(std::string_view email, std::string_view password);
    UserResult Login(std::string_view email, std::string_view password);
    // Signs a visitor in again by its earlier id (visitor accounts only) or its device id, or makes a new
    // one.
    UserResult VisitorLogin(std::string_view deviceId, std::string_view visitorUserId);
    TokenResult IssueToken(std::int64_t userId);
    Status RevokeTokens(std::int64_t userId);
    Status Delete(std::int64_t userId);

    CodeResult RequestSecureCode(std::string_view email);
    // Forgets a code that could not be delivered, so the user may ask again at once.
    void WithdrawSecureCode(std::string_view normalisedEmail);
    Status ResetPassword(std::string_view email, std::string_view code, std::string_view newPassword);

    CoinResult Coins(std::int64_t userId);
    CoinResult AddCoins(std::int64_t userId, std::int64_t amount);

    std::optional<User> FindUser(std::int64_t userId);
    // The user a payment page names: its decimal id or its liveUserId.
    std::optional<User> FindByPayId(std::string_view payId);

    // Lower-cased, trimmed e-mail, or nothing when it is not a plausible address.
    static std::optional<std::string> NormaliseEmail(std::string_view email);
    static bool AcceptablePassword(std::string_view password) {
        return password.size() > 5 && password.size() <= 256;
    }

  private:
    static std::optional<User> Find(SqlConnection& connection, std::string_view where,
                                    std::string_view value);
    static std::optional<User> Find(SqlConnection& connection, std::string_view where, std::int64_t value);
    std::optional<User> CreateVisitor(SqlConnection& connection, std::string_view deviceId);
    static std::string DigestHex(std::string_view text);

    Database& db_;
    const ServerClock& clock_;
    Settings settings_;
};

}  // namespace server
