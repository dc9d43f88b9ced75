/*
 * Keeps accounts, login tokens, password-reset codes and coin balances in three SQLite tables.
 * Public operations that touch the database take its lock themselves and then use the Locked
 * helpers, which expect it to be held; the mutex is not recursive, so calling one such operation
 * inside another's locked part would deadlock. Register, Login and VisitorLogin yield a user, and
 * IssueToken is a separate step that takes the user's id. A password reset runs from
 * RequestSecureCode to ResetPassword through the secure_codes row of the address.
 */
#include "server/AccountStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "server/RandomTokens.h"

namespace server {
namespace {

using engine::Crypto;
namespace RC = ResultCodes;

constexpr std::size_t kSecureCodeDigits = 6;
// Ends at WHERE so that FindLocked can append its condition. A visitor's NULL email is read as an
// empty text.
constexpr const char* kUserColumns =
    "SELECT id, IFNULL(email, ''), live_user_id, gold_coin FROM users WHERE ";

Status InternalError() {
    return Status::Fail(RC::kServerError, "The server could not complete the request.");
}

// Expects id, email, live_user_id and gold_coin as columns 0 to 3, so any query passed here must
// begin with them in that order. Login adds password_hash behind them as column 4.
AccountStore::User ReadUser(const SqlStatement& row) {
    return AccountStore::User{row.Int(0), row.Text(1), row.Text(2), row.Int(3)};
}

}  // namespace

AccountStore::AccountStore(Database& db, const ServerClock& clock, Settings settings)
    : db_(db), clock_(clock), settings_(settings) {}

// Existing tables are left as they are, so a column added here would not reach a database created
// earlier. UNIQUE on users.email still allows many visitors, because SQLite treats NULLs as
// distinct. With the address as its primary key, secure_codes holds at most one code per address.
bool AccountStore::CreateSchema() {
    auto lock = db_.Lock();
    return db_.Exec(
        "CREATE TABLE IF NOT EXISTS users("
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  email TEXT UNIQUE,"
        "  password_hash TEXT,"
        "  live_user_id TEXT NOT NULL UNIQUE,"
        "  visitor_device TEXT,"
        "  gold_coin INTEGER NOT NULL DEFAULT 0,"
        "  created_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS users_by_device ON users(visitor_device);"
        "CREATE TABLE IF NOT EXISTS tokens("
        "  token_digest TEXT PRIMARY KEY,"
        "  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
        "  expires_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS secure_codes("
        "  email TEXT PRIMARY KEY,"
        "  salt TEXT NOT NULL,"
        "  code_digest TEXT NOT NULL,"
        "  issued_at INTEGER NOT NULL,"
        "  expires_at INTEGER NOT NULL,"
        "  failed_attempts INTEGER NOT NULL DEFAULT 0);");
}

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
        // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as
        // control characters. They pass through unchanged, since only A to Z are lowered.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) return std::nullopt;
        out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
    return out;
}

std::string AccountStore::DigestHex(std::string_view text) {
    return Crypto::HexUpper(Crypto::Sha256(text));
}

// The condition becomes part of the SQL, so it must be fixed text with ?1 where the value goes;
// outside input belongs only in `value`. The caller must hold the database lock. Only the first
// matching row is read.
std::optional<AccountStore::User> AccountStore::FindLocked(std::string_view where, std::string_view value) {
    auto query = db_.Prepare(std::string(kUserColumns) + std::string(where));
    query.Bind(1, value);
    if (!query.Next()) return std::nullopt;
    return ReadUser(query);
}

std::optional<AccountStore::User> AccountStore::FindLocked(std::string_view where, std::int64_t value) {
    auto query = db_.Prepare(std::string(kUserColumns) + std::string(where));
    query.Bind(1, value);
    if (!query.Next()) return std::nullopt;
    return ReadUser(query);
}

// Checks the input, prepares the hash and the random id, then looks up the address and inserts
// under one lock, so two threads cannot both find the same address free. No token is issued here.
AccountStore::UserResult AccountStore::Register(std::string_view email, std::string_view password) {
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {Status::Fail(RC::kInvalidAccountData, "Invalid email address."), {}};
    if (!AcceptablePassword(password)) {
        return {Status::Fail(RC::kInvalidAccountData, "The password must be 6 to 256 characters long."), {}};
    }
    // The slow hash runs before the lock so other requests are not held up by it.
    auto hash = Crypto::PasswordHash(password, settings_.passwordIterations);
    auto liveUserId = RandomTokens::Hex(12);
    if (!hash || !liveUserId) return {InternalError(), {}};
    auto lock = db_.Lock();
    if (FindLocked("email = ?1", *normalised)) {
        return {Status::Fail(RC::kEmailTaken, "This email address is already registered."), {}};
    }
    auto insert = db_.Prepare(
        "INSERT INTO users(email, password_hash, live_user_id, created_at) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, *normalised).Bind(2, *hash).Bind(3, *liveUserId).Bind(4, clock_.NowSeconds());
    if (!insert.Run()) return {InternalError(), {}};
    // The insert id belongs to the connection, so it must be read before the lock is released. The
    // 0 coins match the column's default.
    return {Status{}, User{db_.LastInsertId(), *normalised, *liveUserId, 0}};
}

// A malformed address, an unknown one and a wrong password all get the same refusal.
AccountStore::UserResult AccountStore::Login(std::string_view email, std::string_view password) {
    const Status refused = Status::Fail(RC::kWrongEmailOrPassword, "Wrong email address or password.");
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {refused, {}};
    std::optional<User> user;
    std::string stored;
    {
        // The lock covers only the query; the block ends before PasswordVerify, whose slow hashing
        // would otherwise hold up every other database operation.
        auto lock = db_.Lock();
        auto query = db_.Prepare(
            "SELECT id, email, live_user_id, gold_coin, password_hash FROM users WHERE email = ?1");
        query.Bind(1, *normalised);
        if (query.Next()) {
            user = ReadUser(query);
            stored = query.Text(4);
        }
    }
    if (!user || !Crypto::PasswordVerify(password, stored)) return {refused, {}};
    return {Status{}, *user};
}

// Inserts a user without email or password_hash; the NULL email is what marks it as a visitor in
// VisitorLogin's conditions. The caller must hold the lock.
std::optional<AccountStore::User> AccountStore::CreateVisitorLocked(std::string_view deviceId) {
    auto liveUserId = RandomTokens::Hex(12);
    if (!liveUserId) return std::nullopt;
    auto insert =
        db_.Prepare("INSERT INTO users(live_user_id, visitor_device, created_at) VALUES(?1, ?2, ?3)");
    insert.Bind(1, *liveUserId).Bind(3, clock_.NowSeconds());
    if (deviceId.empty()) {
        insert.BindNull(2);
    } else {
        insert.Bind(2, deviceId);
    }
    if (!insert.Run()) return std::nullopt;
    return User{db_.LastInsertId(), "", *liveUserId, 0};
}

// Tries the earlier id, then the device, and creates an account only when both fail. The id is
// compared as text, so "17" finds user 17 but "017" does not. Devices are not unique in the table,
// so the lowest id wins. One lock spans search and insert, so simultaneous requests from a new
// device end up with the same account.
AccountStore::UserResult AccountStore::VisitorLogin(std::string_view deviceId,
                                                    std::string_view visitorUserId) {
    auto lock = db_.Lock();
    std::optional<User> user;
    // Only visitor accounts (no e-mail) can be taken up again by id; an e-mail account needs its password.
    if (!visitorUserId.empty()) user = FindLocked("CAST(id AS TEXT) = ?1 AND email IS NULL", visitorUserId);
    if (!user && !deviceId.empty()) {
        user = FindLocked("visitor_device = ?1 AND email IS NULL ORDER BY id LIMIT 1", deviceId);
    }
    if (!user) user = CreateVisitorLocked(deviceId);
    if (!user) return {InternalError(), {}};
    return {Status{}, *user};
}

// Returns the plain token, which cannot be read back later because only its digest is stored.
// Earlier tokens of the user stay valid until they expire. With the default lifetime of 604800
// seconds, a token issued at 1000000 expires at 1604800.
AccountStore::TokenResult AccountStore::IssueToken(std::int64_t userId) {
    auto token = RandomTokens::Hex(32);
    if (!token) return {InternalError(), "", 0};
    std::int64_t expiresAt = clock_.NowSeconds() + settings_.tokenLifetimeSeconds;
    auto lock = db_.Lock();
    // The account may have been deleted since the caller obtained the id, as that happened under
    // an earlier lock.
    if (!FindLocked("id = ?1", userId)) return {Status::Fail(RC::kUnknownUser, "Unknown user."), "", 0};
    // Clears out expired tokens of all users. Its result is ignored, since a failed clean-up need
    // not stop the new token.
    auto purge = db_.Prepare("DELETE FROM tokens WHERE expires_at <= ?1");
    purge.Bind(1, clock_.NowSeconds()).Run();
    auto insert = db_.Prepare("INSERT INTO tokens(token_digest, user_id, expires_at) VALUES(?1, ?2, ?3)");
    insert.Bind(1, DigestHex(*token)).Bind(2, userId).Bind(3, expiresAt);
    if (!insert.Run()) return {InternalError(), "", 0};
    return {Status{}, *token, expiresAt};
}

Status AccountStore::RevokeTokens(std::int64_t userId) {
    auto lock = db_.Lock();
    if (!FindLocked("id = ?1", userId)) return Status::Fail(RC::kUnknownUser, "Unknown user.");
    auto remove = db_.Prepare("DELETE FROM tokens WHERE user_id = ?1");
    return remove.Bind(1, userId).Run() ? Status{} : InternalError();
}

Status AccountStore::Delete(std::int64_t userId) {
    auto lock = db_.Lock();
    // The row is needed for its email, the only link to secure_codes, which has no user id. A
    // visitor's empty email matches no code, because stored addresses are never empty.
    auto user = FindLocked("id = ?1", userId);
    if (!user) return Status::Fail(RC::kUnknownUser, "Unknown user.");
    // Created after the lock and before the statements, so on an early return the statements are
    // destroyed first, then the rollback runs, and the lock is released last.
    Database::Transaction transaction(db_);
    auto tokens = db_.Prepare("DELETE FROM tokens WHERE user_id = ?1");
    auto codes = db_.Prepare("DELETE FROM secure_codes WHERE email = ?1");
    auto users = db_.Prepare("DELETE FROM users WHERE id = ?1");
    if (!transaction.ok() || !tokens.Bind(1, userId).Run() || !codes.Bind(1, user->email).Run() ||
        !users.Bind(1, userId).Run() || !transaction.Commit()) {
        return InternalError();
    }
    return Status{};
}

// Replaces any earlier code for a registered address and returns the new one in plain form for
// delivery, as the table keeps only its salted digest.
AccountStore::CodeResult AccountStore::RequestSecureCode(std::string_view email) {
    auto normalised = NormaliseEmail(email);
    if (!normalised) return {Status::Fail(RC::kInvalidAccountData, "Invalid email address."), "", "", 0};
    auto code = RandomTokens::Digits(kSecureCodeDigits);
    auto salt = RandomTokens::Hex(16);
    if (!code || !salt) return {InternalError(), "", "", 0};
    const std::int64_t now = clock_.NowSeconds();
    auto lock = db_.Lock();
    if (!FindLocked("email = ?1", *normalised)) {
        return {Status::Fail(RC::kNoSuchEmail, "No account is registered with this email address."), "", "",
                0};
    }
    auto previous = db_.Prepare("SELECT issued_at FROM secure_codes WHERE email = ?1");
    previous.Bind(1, *normalised);
    if (previous.Next()) {
        // With a code issued at 1000, a 60 second interval and now at 1020, wait is 40 and the
        // request is refused; from 1060 on it is allowed.
        std::int64_t wait = previous.Int(0) + settings_.secureCodeResendSeconds - now;
        if (wait > 0) {
            return {Status::Fail(RC::kSecureCodeTooSoon, "A secure code was sent moments ago. Please wait " +
                                                             std::to_string(wait) +
                                                             " seconds before asking again."),
                    "", "", 0};
        }
    }
    const std::int64_t expiresAt = now + settings_.secureCodeLifetimeSeconds;
    // Replacing the row makes the earlier code useless and starts the failed attempts again from
    // 0.
    auto upsert = db_.Prepare(
        "INSERT OR REPLACE INTO secure_codes(email, salt, code_digest, issued_at, expires_at, "
        "failed_attempts) "
        "VALUES(?1, ?2, ?3, ?4, ?5, 0)");
    upsert.Bind(1, *normalised)
        .Bind(2, *salt)
        .Bind(3, DigestHex(*salt + *code))
        .Bind(4, now)
        .Bind(5, expiresAt);
    if (!upsert.Run()) return {InternalError(), "", "", 0};
    return {Status{}, *normalised, *code, expiresAt};
}

// Removing the row also removes issued_at, from which RequestSecureCode works out the wait. The
// address must be in normalised form, as returned in CodeResult.
void AccountStore::WithdrawSecureCode(std::string_view normalisedEmail) {
    auto lock = db_.Lock();
    db_.Prepare("DELETE FROM secure_codes WHERE email = ?1").Bind(1, normalisedEmail).Run();
}

// A missing, expired, used-up or mistyped code gives the same answer. An unacceptable new password
// is refused before the code is looked at, so it costs no attempt.
Status AccountStore::ResetPassword(std::string_view email, std::string_view code,
                                   std::string_view newPassword) {
    const Status wrongCode = Status::Fail(RC::kWrongSecureCode, "The secure code is wrong or has expired.");
    auto normalised = NormaliseEmail(email);
    if (!normalised) return wrongCode;
    if (!AcceptablePassword(newPassword)) {
        return Status::Fail(RC::kInvalidAccountData, "The password must be 6 to 256 characters long.");
    }
    // Hashed before locking, as in Register, even though the code may yet prove wrong.
    auto hash = Crypto::PasswordHash(newPassword, settings_.passwordIterations);
    if (!hash) return InternalError();
    const std::int64_t now = clock_.NowSeconds();
    auto lock = db_.Lock();
    auto row = db_.Prepare(
        "SELECT salt, code_digest, expires_at, failed_attempts FROM secure_codes WHERE email = ?1");
    row.Bind(1, *normalised);
    if (!row.Next()) return wrongCode;
    const std::string salt = row.Text(0);
    const std::string digest = row.Text(1);
    // A code is already dead in the second it expires. With a limit of 5, five wrong guesses raise
    // the counter to 5 and the sixth call deletes the row, even if its code is right.
    if (row.Int(2) <= now || row.Int(3) >= settings_.secureCodeMaxAttempts) {
        db_.Prepare("DELETE FROM secure_codes WHERE email = ?1").Bind(1, *normalised).Run();
        return wrongCode;
    }
    // The salt must come before the code, as it did when RequestSecureCode made the digest.
    if (!Crypto::ConstantTimeEquals(DigestHex(salt + std::string(code)), digest)) {
        // Each wrong guess counts; the code dies once the attempts are used up.
        db_.Prepare("UPDATE secure_codes SET failed_attempts = failed_attempts + 1 WHERE email = ?1")
            .Bind(1, *normalised)
            .Run();
        return wrongCode;
    }
    Database::Transaction transaction(db_);
    auto update = db_.Prepare("UPDATE users SET password_hash = ?1 WHERE email = ?2");
    auto used = db_.Prepare("DELETE FROM secure_codes WHERE email = ?1");
    auto tokens = db_.Prepare("DELETE FROM tokens WHERE user_id = (SELECT id FROM users WHERE email = ?1)");
    // Changes() reports on the latest statement, so it must be checked before the deletes run;
    // anything but 1 means no account took the new password. Password change, removal of the used
    // code and removal of all the user's tokens take effect together or not at all.
    if (!transaction.ok() || !update.Bind(1, *hash).Bind(2, *normalised).Run() || db_.Changes() != 1 ||
        !used.Bind(1, *normalised).Run() || !tokens.Bind(1, *normalised).Run() || !transaction.Commit()) {
        return InternalError();
    }
    return Status{};
}

AccountStore::CoinResult AccountStore::Coins(std::int64_t userId) {
    auto lock = db_.Lock();
    auto user = FindLocked("id = ?1", userId);
    if (!user) return {Status::Fail(RC::kUnknownUser, "Unknown user."), 0};
    return {Status{}, user->goldCoin};
}

// Reading and writing the balance under one lock keeps two simultaneous additions from losing one.
// On failure for a known user the result carries the unchanged balance.
AccountStore::CoinResult AccountStore::AddCoins(std::int64_t userId, std::int64_t amount) {
    auto lock = db_.Lock();
    auto user = FindLocked("id = ?1", userId);
    if (!user) return {Status::Fail(RC::kUnknownUser, "Unknown user."), 0};
    std::int64_t total = 0;
    // Signed overflow is undefined in C++, so the sum is checked as it is made: a balance of
    // 9223372036854775807 plus 1 is refused and nothing is written.
    if (__builtin_add_overflow(user->goldCoin, amount, &total)) {
        return {Status::Fail(RC::kBadAmount, "goldCoin is out of range."), user->goldCoin};
    }
    auto update = db_.Prepare("UPDATE users SET gold_coin = ?1 WHERE id = ?2");
    if (!update.Bind(1, total).Bind(2, userId).Run()) return {InternalError(), user->goldCoin};
    return {Status{}, total};
}

std::optional<AccountStore::User> AccountStore::FindUser(std::int64_t userId) {
    auto lock = db_.Lock();
    return FindLocked("id = ?1", userId);
}

// One bound value serves both comparisons, with the id compared as decimal text.
std::optional<AccountStore::User> AccountStore::FindByPayId(std::string_view payId) {
    if (payId.empty()) return std::nullopt;
    auto lock = db_.Lock();
    return FindLocked("CAST(id AS TEXT) = ?1 OR live_user_id = ?1", payId);
}

}  // namespace server
