/*
 * Stores checkouts and paid orders, and takes a purchase from one to the other. OpenCheckout
 * writes an unpaid checkout, Confirm creates the order and records its id on the checkout, and
 * Claim marks the order with a time and an installation. The nullable columns hold the state: a
 * checkout without order_id is unpaid, an order without claimed_at is still owed. CreateSchema
 * must have run first. Each method takes the database lock before its first statement, and Confirm
 * and Claim also use a transaction, which their early returns leave uncommitted.
 */
#include "server/RewardStore.h"

#include <set>

#include "server/RandomTokens.h"

namespace server {
namespace {

namespace RC = ResultCodes;

Status InternalError() {
    return Status::Fail(RC::kServerError, "The server could not complete the request.");
}

}  // namespace

bool RewardStore::CreateSchema() {
    auto lock = db_.Lock();
    // Existing tables are left untouched, so this can run at each start. For the same reason a
    // column added to the text here does not reach an existing table, and claimed_by needs its own
    // step below.
    const bool created = db_.Exec(
        "CREATE TABLE IF NOT EXISTS orders("
        "  order_id TEXT PRIMARY KEY,"
        "  user_id INTEGER NOT NULL,"
        "  item_type INTEGER NOT NULL,"
        "  item_count INTEGER NOT NULL,"
        "  amount REAL NOT NULL,"
        "  currency TEXT NOT NULL,"
        "  paid_at INTEGER NOT NULL,"
        "  claimed_at INTEGER,"
        "  claimed_by TEXT);"
        "CREATE INDEX IF NOT EXISTS orders_unclaimed ON orders(user_id, claimed_at);"
        "CREATE TABLE IF NOT EXISTS checkouts("
        "  checkout_id TEXT PRIMARY KEY,"
        "  user_id INTEGER NOT NULL,"
        "  coins INTEGER NOT NULL,"
        "  amount REAL NOT NULL,"
        "  currency TEXT NOT NULL,"
        "  created_at INTEGER NOT NULL,"
        "  order_id TEXT);");
    if (!created) return false;
    // Files of earlier versions lack the claimer; their claimed orders keep no claimer and are not listed
    // again.
    auto column = db_.Prepare("SELECT 1 FROM pragma_table_info('orders') WHERE name = 'claimed_by'");
    if (column.Next()) return true;
    // No row can mean that the column is missing or that the query failed, so the table is altered
    // only when the query itself succeeded.
    return column.ok() && db_.Exec("ALTER TABLE orders ADD COLUMN claimed_by TEXT");
}

std::optional<RewardStore::Checkout> RewardStore::OpenCheckout(std::int64_t userId, std::int64_t coins,
                                                               double amount, const std::string& currency) {
    // 16 random bytes give an id of 32 hexadecimal digits. The id is all that Confirm asks for, so
    // it must not be guessable.
    auto id = RandomTokens::Hex(16);
    if (!id) return std::nullopt;
    auto lock = db_.Lock();
    // Pages never confirmed are dropped once they have expired.
    db_.Prepare("DELETE FROM checkouts WHERE order_id IS NULL AND created_at <= ?1")
        .Bind(1, clock_.NowSeconds() - checkoutLifetimeSeconds_)
        .Run();
    // order_id is left out and therefore NULL, which marks the checkout as unpaid.
    auto insert = db_.Prepare(
        "INSERT INTO checkouts(checkout_id, user_id, coins, amount, currency, created_at) VALUES(?1, ?2, ?3, "
        "?4, ?5, ?6)");
    insert.Bind(1, *id)
        .Bind(2, userId)
        .Bind(3, coins)
        .Bind(4, amount)
        .Bind(5, currency)
        .Bind(6, clock_.NowSeconds());
    if (!insert.Run()) return std::nullopt;
    return Checkout{*id, userId, coins, amount, currency, ""};
}

RewardStore::ConfirmResult RewardStore::Confirm(const std::string& checkoutId) {
    auto orderId = RandomTokens::Hex(12);
    if (!orderId) return {InternalError(), {}, false};
    auto lock = db_.Lock();
    // Declared after the lock and so destroyed before it: the transaction ends while the database
    // is still locked.
    Database::Transaction transaction(db_);
    auto row = db_.Prepare(
        "SELECT user_id, coins, amount, currency, created_at, IFNULL(order_id, '') FROM checkouts WHERE "
        "checkout_id = ?1");
    row.Bind(1, checkoutId);
    if (!transaction.ok()) return {InternalError(), {}, false};
    if (!row.Next()) return {Status::Fail(RC::kMalformedRequest, "This payment is unknown."), {}, false};
    Checkout checkout{checkoutId, row.Int(0), row.Int(1), row.Real(2), row.Text(3), row.Text(5)};
    // This comes before the expiry test, so confirming a paid checkout again returns its order
    // even after the lifetime has passed. No second order is made.
    if (!checkout.orderId.empty()) return {Status{}, checkout, true};
    // The boundary is the one the cleanup in OpenCheckout uses: created at 1000 with a lifetime of
    // 600, a checkout is expired from 1600 on.
    if (row.Int(4) + checkoutLifetimeSeconds_ <= clock_.NowSeconds()) {
        return {Status::Fail(RC::kMalformedRequest, "This payment page has expired."), checkout, false};
    }
    auto order = db_.Prepare(
        "INSERT INTO orders(order_id, user_id, item_type, item_count, amount, currency, paid_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    order.Bind(1, *orderId)
        .Bind(2, checkout.userId)
        .Bind(3, std::int64_t{kCoinItemType})
        .Bind(4, checkout.coins)
        .Bind(5, checkout.amount)
        .Bind(6, checkout.currency)
        .Bind(7, clock_.NowSeconds());
    auto paid = db_.Prepare("UPDATE checkouts SET order_id = ?1 WHERE checkout_id = ?2");
    // The order, its link to the checkout and the commit must all succeed, and the first failure
    // skips the rest. Storing one without the other would leave a paid checkout that could be
    // confirmed twice, or one that names an order that does not exist.
    if (!order.Run() || !paid.Bind(1, *orderId).Bind(2, checkoutId).Run() || !transaction.Commit()) {
        return {InternalError(), checkout, false};
    }
    checkout.orderId = *orderId;
    return {Status{}, checkout, false};
}

std::vector<RewardStore::Reward> RewardStore::Listed(std::int64_t userId, const std::string& installId,
                                                     int limit) {
    auto lock = db_.Lock();
    // Unclaimed orders come first, so claimed ones can never crowd an order still owed out of the answer.
    auto query = db_.Prepare(
        "SELECT order_id, item_type, item_count, amount, claimed_at FROM orders WHERE user_id = ?1 AND "
        "(claimed_at IS NULL OR (?2 <> '' AND claimed_by = ?2 AND claimed_at > ?3)) "
        "ORDER BY claimed_at IS NOT NULL, claimed_at DESC, paid_at, rowid LIMIT ?4");
    // An empty installId switches the claimed branch off, leaving just the unclaimed orders. These
    // sort by payment time, oldest first, since their claimed_at is NULL throughout; claimed ones
    // follow with the latest claim first, and rowid settles ties.
    query.Bind(1, userId)
        .Bind(2, installId)
        .Bind(3, clock_.NowSeconds() - kClaimedListedSeconds)
        .Bind(4, std::int64_t{limit});
    std::vector<Reward> rewards;
    while (query.Next()) {
        Reward reward{query.Text(0), static_cast<int>(query.Int(1)), query.Int(2), query.Real(3)};
        reward.claimed = !query.IsNull(4);
        reward.claimedAt = reward.claimed ? query.Int(4) : 0;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

RewardStore::ClaimResult RewardStore::Claim(std::int64_t userId, const std::string& installId,
                                            const std::vector<std::string>& orderIds) {
    auto lock = db_.Lock();
    Database::Transaction transaction(db_);
    if (!transaction.ok()) return {InternalError(), {}};
    ClaimResult result;
    std::set<std::string> seen;
    const std::int64_t now = clock_.NowSeconds();
    for (const std::string& orderId : orderIds) {
        // A repeated id is handled once: A, B, A counts as A, B. Otherwise the second A would be
        // found already claimed by this installation and be listed twice.
        if (!seen.insert(orderId).second) continue;
        auto row = db_.Prepare(
            "SELECT user_id, item_type, item_count, amount, claimed_at, IFNULL(claimed_by, '') FROM orders "
            "WHERE order_id = ?1");
        row.Bind(1, orderId);
        if (!row.Next()) {
            // A missing row is either an unknown order, which is skipped, or a failed read, which
            // abandons the whole claim.
            if (!row.ok()) return {InternalError(), {}};
            continue;
        }
        // An order of another account refuses the entire request. Orders marked earlier in this
        // loop are not committed then.
        if (row.Int(0) != userId) {
            return {Status::Fail(RC::kMalformedRequest, "rewardOrderIds names an order of another account."),
                    {}};
        }
        Reward reward{orderId, static_cast<int>(row.Int(1)), row.Int(2), row.Real(3), true, now};
        if (!row.IsNull(4)) {
            // Answered again only to the installation that claimed it: it may never have seen the answer.
            if (installId.empty() || row.Text(5) != installId) continue;
            // A repeated order keeps the time of its first claim and is not counted in
            // newlyClaimed.
            reward.claimedAt = row.Int(4);
        } else {
            auto mark = db_.Prepare(
                "UPDATE orders SET claimed_at = ?1, claimed_by = ?2 WHERE order_id = ?3 AND claimed_at IS "
                "NULL");
            // Exactly one row must change, otherwise the order was not marked by this call and
            // must not be handed out. An empty installId is stored as it is; since the check above
            // needs a non-empty one, such an order is not answered again.
            if (!mark.Bind(1, now).Bind(2, installId).Bind(3, orderId).Run() || db_.Changes() != 1) {
                return {InternalError(), {}};
            }
            ++result.newlyClaimed;
        }
        result.claimed.push_back(std::move(reward));
    }
    // Nothing counts as claimed unless the whole claim is stored.
    if (!transaction.Commit()) return {InternalError(), {}};
    return result;
}

void RewardStore::ForgetUser(std::int64_t userId) {
    auto lock = db_.Lock();
    // Paid checkouts and the user's orders stay in the database; just the checkouts still waiting
    // for confirmation are removed.
    db_.Prepare("DELETE FROM checkouts WHERE user_id = ?1 AND order_id IS NULL").Bind(1, userId).Run();
}

}  // namespace server
