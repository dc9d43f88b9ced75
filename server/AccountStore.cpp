/*
 * Carries out account requests as SQL statements on a shared database and turns their outcomes
 * into Status codes. The object itself holds no account data: the state lives in the users, tokens
 * and secure_codes rows, so several server instances can work on the same accounts. Input is
 * checked first, and random values and slow password hashes are prepared next; a connection is
 * then borrowed, or a transaction run where several statements must stand or fall together.
 * Signing in gives only a User; a login token comes from a separate IssueToken call with that
 * user's id. A password reset needs a code stored earlier by RequestSecureCode.
 */
#include "server/AccountStore.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "server/RandomTokens.h"

namespace server {
namespace {

using engine::Crypto;
namespace RC = ResultCodes;

constexpr std::size_t kSecureCodeDigits = 6;
// The column order is a contract with ReadUser, which reads by index; the query in Login repeats
// it and adds the password hash as column 4. COALESCE turns the null e-mail of a visitor into "".
// Find appends the condition after WHERE.
constexpr const char* kUserColumns =
    "SELECT id, COALESCE(email, ''), live_user_id, gold_coin FROM users WHERE ";
constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int64_t>::max();

Status InternalError() {
    return Status::Fail(RC::kServerError, "The server could not complete the request.");
}

AccountStore::User ReadUser(const SqlStatement& row) {
    return AccountStore::User{row.Int(0), row.Text(1), row.Text(2), row.Int(3)};
}

}  // namespace

// Keeps references to the database and the clock, so both must outlive the store; the settings are
// copied.
AccountStore::AccountStore(Database& db, const ServerClock& clock, Settings settings)
    : db_(db), clock_(clock), settings_(settings) {}

// Trims spaces and tabs, then checks the shape and lower-cases A to Z, so that one address has one
// spelling in the users and secure_codes rows. Callers must look up by this result, not by the raw
// input.
std::optional<std::string> AccountStore::NormaliseEmail(std::string_view email) {
    while (!email.empty() && (email.front() == ' ' || email.front() == '\t')) email.remove_prefix(1);
    while (!email.empty() && (email.back() == ' ' || email.back() == '\t')) email.remove_suffix(1);
    std::size_t at = email.find('@');
    if (email.empty() || email.size() > 254 || at == 0 || at == std::string_view::npos ||
        email.find('@', at + 1) != std::string_view::npos ||
        email.find('.', at + 2) == std::string_view::npos || email.back() == '.') {
        return std::nullopt;
    }
    std::string out;
    for (char c : email) {
        auto byte = static_cast<unsigned char>(c);
        // Rejects inner spaces and control characters, including a trailing newline, which the
        // trimming leaves in place. Bytes above 0x7F pass unchanged.
        if (byte <= ' ' || byte == 0x7F) return std::nullopt;
        out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
    return out;
}

// Gives 64 upper-case hex characters. Stored digests are in this form, so a value to be compared
// with them has to go through the same function.
std::string AccountStore::DigestHex(std::string_view text) {
    return Crypto::HexUpper(Crypto::Sha256(text));
}

// The condition becomes part of the SQL text, so it must be a fixed string with $1 in it; only the
// value is bound. No matching row and a failed query both give nothing.
std::optional<AccountStore::User> AccountStore::Find(SqlConnection& connection, std::string_view where,
                                                     std::string_view value) {
    auto query = connection.Prepare(std::string(kUserColumns) + std::string(where));
    query->Bind(1, value);
    if (!query->Next()) return std::nullopt;
    return ReadUser(*query);
}

std::optional<AccountStore::User> AccountStore::Find(SqlConnection& connection, std::string_view where,
                                                     std::int64_t value) {
    auto query = connection.Prepare(std::string(kUserColumns) + std::string(where));
    query->Bind(1, value);
    if (!query->Next()) return std::nullopt;
    return ReadUser(*query);
}

AccountStore::UserResult AccountStore::Register(std::string_view email, std::string_view password) {
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {Status::Fail(RC::kInvalidAccountData, "Invalid email address."), {}};
    if (!AcceptablePassword(password)) {
        return {Status::Fail(RC::kInvalidAccountData, "The password must be 6 to 256 characters long."), {}};
    }
    // The slow hash runs before a connection is taken, so other requests are not held up by it.
    auto hash = Crypto::PasswordHash(password, settings_.passwordIterations);
    auto liveUserId = RandomTokens::Hex(12);
    if (!hash || !liveUserId) return {InternalError(), {}};
    auto connection = db_.Borrow();
    // The unique e-mail column decides between two registrations of one address, whichever instance
    // took them.
    auto insert = connection->Prepare(
        "INSERT INTO users(email, password_hash, live_user_id, created_at) VALUES($1, $2, $3, $4) RETURNING "
        "id");
    insert->Bind(1, *normalised).Bind(2, *hash).Bind(3, *liveUserId).Bind(4, clock_.NowSeconds());
    // RETURNING makes a successful insert yield one row, so no row means the insert failed, and
    // the error kind tells a taken address from other failures.
    if (!insert->Next()) {
        if (insert->error() == SqlError::kUniqueViolation) {
            return {Status::Fail(RC::kEmailTaken, "This email address is already registered."), {}};
        }
        return {InternalError(), {}};
    }
    return {Status{}, User{insert->Int(0), *normalised, *liveUserId, 0}};
}

// A malformed address, an unknown one and a wrong password share one status and message, so the
// answer's text does not say which it was. Visitors cannot match, as their e-mail is null.
AccountStore::UserResult AccountStore::Login(std::string_view email, std::string_view password) {
    const Status refused = Status::Fail(RC::kWrongEmailOrPassword, "Wrong email address or password.");
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {refused, {}};
    std::optional<User> user;
    std::string stored;
    {
        // The user and the stored hash are copied out of this block so that the connection is gone
        // before the slow PasswordVerify runs.
        auto connection = db_.Borrow();
        auto query = connection->Prepare(
            "SELECT id, email, live_user_id, gold_coin, password_hash FROM users WHERE email = $1");
        query->Bind(1, *normalised);
        if (query->Next()) {
            user = ReadUser(*query);
            stored = query->Text(4);
        } else if (!query->ok()) {
            return {InternalError(), {}};
        }
    }
    if (!user || !Crypto::PasswordVerify(password, stored)) return {refused, {}};
    return {Status{}, *user};
}

// Works on the caller's connection, so the new row belongs to the transaction of VisitorLogin and
// goes away if that rolls back.
std::optional<AccountStore::User> AccountStore::CreateVisitor(SqlConnection& connection,
                                                              std::string_view deviceId) {
    auto liveUserId = RandomTokens::Hex(12);
    if (!liveUserId) return std::nullopt;
    auto insert = connection.Prepare(
        "INSERT INTO users(live_user_id, visitor_device, created_at) VALUES($1, $2, $3) RETURNING id");
    insert->Bind(1, *liveUserId).Bind(3, clock_.NowSeconds());
    if (deviceId.empty()) {
        // Without a device id the column is null rather than an empty string, and VisitorLogin
        // does not search by an empty one either, so such visitors can be found again only by
        // their id.
        insert->BindNull(2);
    } else {
        insert->Bind(2, deviceId);
    }
    if (!insert->Next()) return std::nullopt;
    return User{insert->Int(0), "", *liveUserId, 0};
}

// Tries the earlier id, then the device, then creates an account. The id is compared as text and
// needs no parsing: "7" matches user 7, while "007" or "abc" matches none and falls through to the
// device.
AccountStore::UserResult AccountStore::VisitorLogin(std::string_view deviceId,
                                                    std::string_view visitorUserId) {
    std::optional<User> user;
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        // The result lives outside the lambda, so it is cleared here lest a value from an earlier
        // run of the body be taken for this one's.
        user.reset();
        // Only visitor accounts (no e-mail) can be taken up again by id; an e-mail account needs its
        // password.
        if (!visitorUserId.empty())
            user = Find(connection, "CAST(id AS TEXT) = $1 AND email IS NULL", visitorUserId);
        if (!user && !deviceId.empty()) {
            // Several visitors may share a device; the lowest id wins, so repeated logins reach
            // the same account.
            user = Find(connection, "visitor_device = $1 AND email IS NULL ORDER BY id LIMIT 1", deviceId);
        }
        if (!user) user = CreateVisitor(connection, deviceId);
        return user ? Database::Step::kCommit : Database::Step::kRollback;
    });
    // A user may be set even though the commit failed, so the outcome is checked as well.
    if (outcome != Database::Outcome::kCommitted || !user) return {InternalError(), {}};
    return {Status{}, *user};
}

// Returns the plain token, which cannot be read back later since only its digest is stored. The
// user's other unexpired tokens stay valid.
AccountStore::TokenResult AccountStore::IssueToken(std::int64_t userId) {
    auto token = RandomTokens::Hex(32);
    if (!token) return {InternalError(), "", 0};
    const std::int64_t now = clock_.NowSeconds();
    const std::int64_t expiresAt = now + settings_.tokenLifetimeSeconds;
    auto connection = db_.Borrow();
    // Clears expired tokens of all users, not just this one. Its result is not checked, because
    // the new token does not depend on it.
    auto purge = connection->Prepare("DELETE FROM tokens WHERE expires_at <= $1");
    purge->Bind(1, now).Run();
    // The user's row must exist when the token is stored (the foreign key): a deleted user gets none.
    auto insert = connection->Prepare(
        "INSERT INTO tokens(token_digest, user_id, expires_at) SELECT CAST($1 AS TEXT), id, CAST($3 AS "
        "BIGINT) "
        "FROM users WHERE id = $2");
    insert->Bind(1, DigestHex(*token)).Bind(2, userId).Bind(3, expiresAt);
    if (!insert->Run()) return {InternalError(), "", 0};
    // The insert selects from users, so an unknown id is no SQL error: it succeeds with zero rows
    // changed.
    if (insert->RowsChanged() != 1) return {Status::Fail(RC::kUnknownUser, "Unknown user."), "", 0};
    return {Status{}, *token, expiresAt};
}

// Looks the user up first, because deleting zero tokens is a success for a known user but must be
// refused for an unknown one.
Status AccountStore::RevokeTokens(std::int64_t userId) {
    auto connection = db_.Borrow();
    if (!Find(*connection, "id = $1", userId)) return Status::Fail(RC::kUnknownUser, "Unknown user.");
    auto remove = connection->Prepare("DELETE FROM tokens WHERE user_id = $1");
    return remove->Bind(1, userId).Run() ? Status{} : InternalError();
}

Status AccountStore::Delete(std::int64_t userId) {
    Status status;
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        auto user = Find(connection, "id = $1", userId);
        if (!user) {
            status = Status::Fail(RC::kUnknownUser, "Unknown user.");
            return Database::Step::kRollback;
        }
        // An ok status before a rollback marks a failed statement, which the last line turns into
        // a server error; a refusal keeps its own status.
        status = Status{};
        // Tokens go before the user because of their foreign key, and codes are found by the
        // e-mail read above. The chain stops at the first failure and the whole deletion is rolled
        // back. A visitor's e-mail is "", which matches no code, since codes are stored under
        // normalised addresses only.
        bool done =
            connection.Prepare("DELETE FROM tokens WHERE user_id = $1")->Bind(1, userId).Run() &&
            connection.Prepare("DELETE FROM secure_codes WHERE email = $1")->Bind(1, user->email).Run() &&
            connection.Prepare("DELETE FROM users WHERE id = $1")->Bind(1, userId).Run();
        return done ? Database::Step::kCommit : Database::Step::kRollback;
    });
    if (outcome == Database::Outcome::kCommitted) return Status{};
    return outcome == Database::Outcome::kRolledBack && !status.ok() ? status : InternalError();
}

AccountStore::CodeResult AccountStore::RequestSecureCode(std::string_view email) {
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {Status::Fail(RC::kInvalidAccountData, "Invalid email address."), "", "", 0};
    auto code = RandomTokens::Digits(kSecureCodeDigits);
    auto salt = RandomTokens::Hex(16);
    if (!code || !salt) return {InternalError(), "", "", 0};
    const std::int64_t now = clock_.NowSeconds();
    const std::int64_t expiresAt = now + settings_.secureCodeLifetimeSeconds;
    Status refusal;
    // One transaction, so two instances asked at once for the same address send one code.
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        refusal = Status{};
        if (!Find(connection, "email = $1", *normalised)) {
            refusal = Status::Fail(RC::kNoSuchEmail, "No account is registered with this email address.");
            return Database::Step::kRollback;
        }
        auto previous = connection.Prepare("SELECT issued_at FROM secure_codes WHERE email = $1");
        previous->Bind(1, *normalised);
        if (previous->Next()) {
            // Seconds left before another code may be sent. Issued at 1000 with a 60 second
            // interval, a request at 1045 gives 1000 + 60 - 1045 = 15 and is refused; at 1060 it
            // gives 0 and goes ahead.
            std::int64_t wait = previous->Int(0) + settings_.secureCodeResendSeconds - now;
            if (wait > 0) {
                refusal = Status::Fail(RC::kSecureCodeTooSoon,
                                       "A secure code was sent moments ago. Please wait " +
                                           std::to_string(wait) + " seconds before asking again.");
                return Database::Step::kRollback;
            }
        }
        // There is one row per address, so a new code replaces the earlier one, which stops
        // working, and the count of wrong guesses starts again at 0.
        auto upsert = connection.Prepare(
            "INSERT INTO secure_codes(email, salt, code_digest, issued_at, expires_at, failed_attempts) "
            "VALUES($1, $2, $3, $4, $5, 0) ON CONFLICT(email) DO UPDATE SET salt = excluded.salt, "
            "code_digest = excluded.code_digest, issued_at = excluded.issued_at, expires_at = "
            "excluded.expires_at, failed_attempts = 0");
        // The digest covers the salt followed by the code; ResetPassword must join them in the
        // same order.
        upsert->Bind(1, *normalised)
            .Bind(2, *salt)
            .Bind(3, DigestHex(*salt + *code))
            .Bind(4, now)
            .Bind(5, expiresAt);
        return upsert->Run() ? Database::Step::kCommit : Database::Step::kRollback;
    });
    // The plain code leaves here for delivery after its digest is committed. If delivery fails,
    // WithdrawSecureCode undoes the row.
    if (outcome == Database::Outcome::kCommitted) return {Status{}, *normalised, *code, expiresAt};
    if (outcome == Database::Outcome::kRolledBack && !refusal.ok()) return {refusal, "", "", 0};
    return {InternalError(), "", "", 0};
}

// Expects the address as RequestSecureCode returned it; another spelling would match no row.
// Deleting the row also removes issued_at, from which the resend wait is reckoned.
void AccountStore::WithdrawSecureCode(std::string_view normalisedEmail) {
    auto connection = db_.Borrow();
    connection->Prepare("DELETE FROM secure_codes WHERE email = $1")->Bind(1, normalisedEmail).Run();
}

Status AccountStore::ResetPassword(std::string_view email, std::string_view code,
                                   std::string_view newPassword) {
    const Status wrongCode = Status::Fail(RC::kWrongSecureCode, "The secure code is wrong or has expired.");
    auto normalised = NormaliseEmail(email);
    if (!normalised) return wrongCode;
    if (!AcceptablePassword(newPassword)) {
        return Status::Fail(RC::kInvalidAccountData, "The password must be 6 to 256 characters long.");
    }
    // Hashed before the code is checked, so that the slow work does not lengthen the transaction.
    auto hash = Crypto::PasswordHash(newPassword, settings_.passwordIterations);
    if (!hash) return InternalError();
    const std::int64_t now = clock_.NowSeconds();
    Status status;
    // Checking the code and counting a wrong guess are one transaction: guesses sent to several instances
    // at once are counted one after another, so the limit of attempts holds.
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        // Refusal is the starting point; the paths that end otherwise overwrite it.
        status = wrongCode;
        auto row = connection.Prepare(
            "SELECT salt, code_digest, expires_at, failed_attempts FROM secure_codes WHERE email = $1");
        row->Bind(1, *normalised);
        if (!row->Next()) {
            if (!row->ok()) status = InternalError();
            return Database::Step::kRollback;
        }
        const std::string salt = row->Text(0);
        const std::string digest = row->Text(1);
        // Tested before the code is compared, so a correct code is refused too once it has expired
        // or run out of attempts. With a limit of 5, the fifth wrong guess brings the count to 5
        // and the next try lands here.
        if (row->Int(2) <= now || row->Int(3) >= settings_.secureCodeMaxAttempts) {
            connection.Prepare("DELETE FROM secure_codes WHERE email = $1")->Bind(1, *normalised).Run();
            // Commits although the answer is a refusal: a rollback would bring the spent code
            // back. The same holds for the wrong-guess count below, which would otherwise be lost.
            return Database::Step::kCommit;
        }
        if (!Crypto::ConstantTimeEquals(DigestHex(salt + std::string(code)), digest)) {
            // Each wrong guess counts; the code dies once the attempts are used up.
            connection
                .Prepare("UPDATE secure_codes SET failed_attempts = failed_attempts + 1 WHERE email = $1")
                ->Bind(1, *normalised)
                .Run();
            return Database::Step::kCommit;
        }
        auto update = connection.Prepare("UPDATE users SET password_hash = $1 WHERE email = $2");
        if (!update->Bind(1, *hash).Bind(2, *normalised).Run() || update->RowsChanged() != 1) {
            status = InternalError();
            return Database::Step::kRollback;
        }
        // The code works once, and the user's login tokens end with the old password. If either
        // deletion fails, the rollback also restores the old password.
        bool done =
            connection.Prepare("DELETE FROM secure_codes WHERE email = $1")->Bind(1, *normalised).Run() &&
            connection.Prepare("DELETE FROM tokens WHERE user_id = (SELECT id FROM users WHERE email = $1)")
                ->Bind(1, *normalised)
                .Run();
        status = done ? Status{} : InternalError();
        return done ? Database::Step::kCommit : Database::Step::kRollback;
    });
    // After a failed transaction the status set inside may say success for changes that were not
    // kept, so it is ignored.
    if (outcome == Database::Outcome::kFailed) return InternalError();
    return status;
}

AccountStore::CoinResult AccountStore::Coins(std::int64_t userId) {
    auto connection = db_.Borrow();
    auto query = connection->Prepare("SELECT gold_coin FROM users WHERE id = $1");
    query->Bind(1, userId);
    if (query->Next()) return {Status{}, query->Int(0)};
    if (!query->ok()) return {InternalError(), 0};
    return {Status::Fail(RC::kUnknownUser, "Unknown user."), 0};
}

// The bound is written as a subtraction so that, for amounts of zero or more, the check itself
// cannot overflow. Adding 10 needs a balance of at most 9223372036854775797.
AccountStore::CoinResult AccountStore::AddCoins(std::int64_t userId, std::int64_t amount) {
    auto connection = db_.Borrow();
    // One statement adds to the stored balance, so reports that several instances store at once all count;
    // the bound keeps the balance inside the 64-bit range.
    auto update = connection->Prepare(
        "UPDATE users SET gold_coin = gold_coin + $1 WHERE id = $2 AND gold_coin <= CAST($3 AS BIGINT) - "
        "CAST($1 AS BIGINT) "
        "RETURNING "
        "gold_coin");
    update->Bind(1, amount).Bind(2, userId).Bind(3, kMaxCoins);
    if (update->Next()) return {Status{}, update->Int(0)};
    if (!update->ok()) return {InternalError(), 0};
    // No updated row means either an unknown user or a balance over the bound; this second query
    // tells them apart and reports the current balance with the refusal.
    auto query = connection->Prepare("SELECT gold_coin FROM users WHERE id = $1");
    query->Bind(1, userId);
    if (query->Next()) return {Status::Fail(RC::kBadAmount, "goldCoin is out of range."), query->Int(0)};
    if (!query->ok()) return {InternalError(), 0};
    return {Status::Fail(RC::kUnknownUser, "Unknown user."), 0};
}

std::optional<AccountStore::User> AccountStore::FindUser(std::int64_t userId) {
    auto connection = db_.Borrow();
    return Find(*connection, "id = $1", userId);
}

// One bound value serves both comparisons, so the caller need not know which kind of id it holds.
// Visitors are found as well as e-mail accounts.
std::optional<AccountStore::User> AccountStore::FindByPayId(std::string_view payId) {
    if (payId.empty()) return std::nullopt;
    auto connection = db_.Borrow();
    return Find(*connection, "CAST(id AS TEXT) = $1 OR live_user_id = $1", payId);
}

}  // namespace server
