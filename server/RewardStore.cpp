#include "server/RewardStore.h"

#include <set>

#include "server/RandomTokens.h"

namespace server {
namespace {

namespace RC = ResultCodes;

Status InternalError() { return Status::Fail(RC::kServerError, "The server could not complete the request."); }

}  // namespace

bool RewardStore::CreateSchema() {
    auto lock = db_.Lock();
    return db_.Exec(
        "CREATE TABLE IF NOT EXISTS orders("
        "  order_id TEXT PRIMARY KEY,"
        "  user_id INTEGER NOT NULL,"
        "  item_type INTEGER NOT NULL,"
        "  item_count INTEGER NOT NULL,"
        "  amount REAL NOT NULL,"
        "  currency TEXT NOT NULL,"
        "  paid_at INTEGER NOT NULL,"
        "  claimed_at INTEGER);"
        "CREATE INDEX IF NOT EXISTS orders_unclaimed ON orders(user_id, claimed_at);"
        "CREATE TABLE IF NOT EXISTS checkouts("
        "  checkout_id TEXT PRIMARY KEY,"
        "  user_id INTEGER NOT NULL,"
        "  coins INTEGER NOT NULL,"
        "  amount REAL NOT NULL,"
        "  currency TEXT NOT NULL,"
        "  created_at INTEGER NOT NULL,"
        "  order_id TEXT);");
}

std::optional<RewardStore::Checkout> RewardStore::OpenCheckout(std::int64_t userId, std::int64_t coins,
                                                               double amount, const std::string& currency) {
    auto id = RandomTokens::Hex(16);
    if (!id) return std::nullopt;
    auto lock = db_.Lock();
    // Pages never confirmed are dropped once they have expired.
    db_.Prepare("DELETE FROM checkouts WHERE order_id IS NULL AND created_at <= ?1")
        .Bind(1, clock_.NowSeconds() - checkoutLifetimeSeconds_)
        .Run();
    auto insert = db_.Prepare(
        "INSERT INTO checkouts(checkout_id, user_id, coins, amount, currency, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, *id).Bind(2, userId).Bind(3, coins).Bind(4, amount).Bind(5, currency).Bind(6, clock_.NowSeconds());
    if (!insert.Run()) return std::nullopt;
    return Checkout{*id, userId, coins, amount, currency, ""};
}

RewardStore::ConfirmResult RewardStore::Confirm(const std::string& checkoutId) {
    auto orderId = RandomTokens::Hex(12);
    if (!orderId) return {InternalError(), {}, false};
    auto lock = db_.Lock();
    Database::Transaction transaction(db_);
    auto row = db_.Prepare(
        "SELECT user_id, coins, amount, currency, created_at, IFNULL(order_id, '') FROM checkouts WHERE checkout_id = ?1");
    row.Bind(1, checkoutId);
    if (!transaction.ok()) return {InternalError(), {}, false};
    if (!row.Next()) return {Status::Fail(RC::kMalformedRequest, "This payment is unknown."), {}, false};
    Checkout checkout{checkoutId, row.Int(0), row.Int(1), row.Real(2), row.Text(3), row.Text(5)};
    if (!checkout.orderId.empty()) return {Status{}, checkout, true};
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
    if (!order.Run() || !paid.Bind(1, *orderId).Bind(2, checkoutId).Run() || !transaction.Commit()) {
        return {InternalError(), checkout, false};
    }
    checkout.orderId = *orderId;
    return {Status{}, checkout, false};
}

std::vector<RewardStore::Reward> RewardStore::Unclaimed(std::int64_t userId, int limit) {
    auto lock = db_.Lock();
    auto query = db_.Prepare(
        "SELECT order_id, item_type, item_count, amount FROM orders WHERE user_id = ?1 AND claimed_at IS NULL "
        "ORDER BY paid_at, rowid LIMIT ?2");
    query.Bind(1, userId).Bind(2, std::int64_t{limit});
    std::vector<Reward> rewards;
    while (query.Next()) {
        rewards.push_back(Reward{query.Text(0), static_cast<int>(query.Int(1)), query.Int(2), query.Real(3)});
    }
    return rewards;
}

RewardStore::ClaimResult RewardStore::Claim(std::int64_t userId, const std::vector<std::string>& orderIds) {
    auto lock = db_.Lock();
    Database::Transaction transaction(db_);
    if (!transaction.ok()) return {InternalError(), {}};
    std::vector<Reward> claimed;
    std::set<std::string> seen;
    const std::int64_t now = clock_.NowSeconds();
    for (const std::string& orderId : orderIds) {
        if (!seen.insert(orderId).second) continue;
        auto mark = db_.Prepare(
            "UPDATE orders SET claimed_at = ?1 WHERE order_id = ?2 AND user_id = ?3 AND claimed_at IS NULL");
        if (!mark.Bind(1, now).Bind(2, orderId).Bind(3, userId).Run()) return {InternalError(), {}};
        if (db_.Changes() != 1) continue;
        auto row = db_.Prepare("SELECT item_type, item_count, amount FROM orders WHERE order_id = ?1");
        row.Bind(1, orderId);
        if (!row.Next()) return {InternalError(), {}};
        claimed.push_back(Reward{orderId, static_cast<int>(row.Int(0)), row.Int(1), row.Real(2)});
    }
    // Nothing counts as claimed unless the whole claim is stored.
    if (!transaction.Commit()) return {InternalError(), {}};
    return {Status{}, std::move(claimed)};
}

void RewardStore::ForgetUser(std::int64_t userId) {
    auto lock = db_.Lock();
    db_.Prepare("DELETE FROM checkouts WHERE user_id = ?1 AND order_id IS NULL").Bind(1, userId).Run();
}

}  // namespace server
