/*
 * Turns payment-page checkouts into paid orders and hands those orders out to the installation
 * that claims them. OpenCheckout stores an unpaid checkout, Confirm writes its order and links the
 * two, and Listed and Claim then work on the orders table alone. Confirm and Claim run as
 * transactions whose body may be repeated: each reads a row, then updates it only if it is still
 * unpaid or unclaimed, and a count other than one row asks for another run. Each body therefore
 * resets its result first.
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

// Answers nullopt when the random id cannot be drawn or the insert fails. The returned checkout
// has an empty orderId, which means unpaid.
std::optional<RewardStore::Checkout> RewardStore::OpenCheckout(std::int64_t userId, std::int64_t coins,
                                                               double amount, const std::string& currency) {
    auto id = RandomTokens::Hex(16);
    if (!id) return std::nullopt;
    auto connection = db_.Borrow();
    // Pages never confirmed are dropped once they have expired.
    connection->Prepare("DELETE FROM checkouts WHERE order_id IS NULL AND created_at <= $1")
        ->Bind(1, clock_.NowSeconds() - checkoutLifetimeSeconds_)
        .Run();
    auto insert = connection->Prepare(
        "INSERT INTO checkouts(checkout_id, user_id, coins, amount, currency, created_at) VALUES($1, $2, $3, "
        "$4, $5, $6)");
    insert->Bind(1, *id)
        .Bind(2, userId)
        .Bind(3, coins)
        .Bind(4, amount)
        .Bind(5, currency)
        .Bind(6, clock_.NowSeconds());
    if (!insert->Run()) return std::nullopt;
    return Checkout{*id, userId, coins, amount, currency, ""};
}

RewardStore::ConfirmResult RewardStore::Confirm(const std::string& checkoutId) {
    // Drawn once outside the transaction, so a repeated run uses the same order id, and a failed
    // draw leaves the database untouched.
    auto orderId = RandomTokens::Hex(12);
    if (!orderId) return {InternalError(), {}, false};
    ConfirmResult result;
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        result = ConfirmResult{};
        auto row = connection.Prepare(
            "SELECT user_id, coins, amount, currency, created_at, COALESCE(order_id, '') FROM checkouts "
            "WHERE checkout_id = $1");
        row->Bind(1, checkoutId);
        if (!row->Next()) {
            result.status =
                row->ok() ? Status::Fail(RC::kMalformedRequest, "This payment is unknown.") : InternalError();
            return Database::Step::kRollback;
        }
        result.checkout =
            Checkout{checkoutId, row->Int(0), row->Int(1), row->Real(2), row->Text(3), row->Text(5)};
        // Tested before the expiry, so a checkout paid in time still answers its order after its
        // lifetime has passed. The rollback only ends a run that wrote nothing; the status stays
        // as it was and alreadyPaid tells the caller.
        if (!result.checkout.orderId.empty()) {
            result.alreadyPaid = true;
            return Database::Step::kRollback;
        }
        // With created_at 1000 and a lifetime of 600, the page has expired from 1600 on.
        // OpenCheckout's cleanup draws the line at the same second, since 1000 <= 1600 - 600.
        if (row->Int(4) + checkoutLifetimeSeconds_ <= clock_.NowSeconds()) {
            result.status = Status::Fail(RC::kMalformedRequest, "This payment page has expired.");
            return Database::Step::kRollback;
        }
        auto order = connection.Prepare(
            "INSERT INTO orders(order_id, user_id, item_type, item_count, amount, currency, paid_at) "
            "VALUES($1, $2, $3, $4, $5, $6, $7)");
        order->Bind(1, *orderId)
            .Bind(2, result.checkout.userId)
            .Bind(3, std::int64_t{kCoinItemType})
            .Bind(4, result.checkout.coins)
            .Bind(5, result.checkout.amount)
            .Bind(6, result.checkout.currency)
            .Bind(7, clock_.NowSeconds());
        // Only a checkout still unpaid is marked: a confirmation that another instance stored meanwhile
        // makes this one run again and answer that order.
        auto paid = connection.Prepare(
            "UPDATE checkouts SET order_id = $1 WHERE checkout_id = $2 AND order_id IS NULL");
        if (!order->Run() || !paid->Bind(1, *orderId).Bind(2, checkoutId).Run()) {
            result.status = InternalError();
            return Database::Step::kRollback;
        }
        // No changed row means that order_id was filled after the SELECT above. The next run reads
        // it and leaves through the alreadyPaid branch.
        if (paid->RowsChanged() != 1) return Database::Step::kRetry;
        result.checkout.orderId = *orderId;
        return Database::Step::kCommit;
    });
    // A rollback chosen in the body already carries its own status or alreadyPaid, so only a
    // failed transaction is replaced by the general error.
    if (outcome == Database::Outcome::kFailed) return {InternalError(), result.checkout, false};
    return result;
}

std::vector<RewardStore::Reward> RewardStore::Listed(std::int64_t userId, const std::string& installId,
                                                     int limit) {
    auto connection = db_.Borrow();
    // Unclaimed orders come first, so claimed ones can never crowd an order still owed out of the answer.
    auto query = connection->Prepare(
        "SELECT order_id, item_type, item_count, amount, claimed_at FROM orders WHERE user_id = $1 AND "
        "(claimed_at IS NULL OR ($2 <> '' AND claimed_by = $2 AND claimed_at > $3)) "
        "ORDER BY claimed_at IS NOT NULL, claimed_at DESC, paid_at, rowid LIMIT $4");
    // False sorts before true, so NULL claimed_at rows lead; they tie on the second key, and
    // paid_at puts the oldest first. At time 1000000 the third value is 1000000 - 604800 = 395200,
    // and an order claimed exactly then is no longer listed.
    query->Bind(1, userId)
        .Bind(2, installId)
        .Bind(3, clock_.NowSeconds() - kClaimedListedSeconds)
        .Bind(4, std::int64_t{limit});
    std::vector<Reward> rewards;
    while (query->Next()) {
        Reward reward{query->Text(0), static_cast<int>(query->Int(1)), query->Int(2), query->Real(3)};
        reward.claimed = !query->IsNull(4);
        reward.claimedAt = reward.claimed ? query->Int(4) : 0;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

RewardStore::ClaimResult RewardStore::Claim(std::int64_t userId, const std::string& installId,
                                            const std::vector<std::string>& orderIds) {
    ClaimResult result;
    const std::int64_t now = clock_.NowSeconds();
    // One transaction for the whole claim: an order that another instance claims at the same moment makes
    // one of the two run again, and that one then finds it claimed.
    auto outcome = db_.Transact([&](SqlConnection& connection) {
        result = ClaimResult{};
        std::set<std::string> seen;
        for (const std::string& orderId : orderIds) {
            // A repeated id is skipped; otherwise its second pass would find the order just marked
            // by this same installation and answer it twice.
            if (!seen.insert(orderId).second) continue;
            auto row = connection.Prepare(
                "SELECT user_id, item_type, item_count, amount, claimed_at, COALESCE(claimed_by, '') FROM "
                "orders WHERE order_id = $1");
            row->Bind(1, orderId);
            if (!row->Next()) {
                // Leaves the status untouched, which the code after the transaction reads as a
                // storage failure. An id that simply has no row is passed over instead.
                if (!row->ok()) return Database::Step::kRollback;
                continue;
            }
            // Orders marked earlier in this loop are undone by the rollback, so one foreign id
            // leaves the whole request without effect.
            if (row->Int(0) != userId) {
                result.status =
                    Status::Fail(RC::kMalformedRequest, "rewardOrderIds names an order of another account.");
                return Database::Step::kRollback;
            }
            // The claim time starts as now, which is right for a new claim; an order claimed
            // before gets its stored time below.
            Reward reward{orderId, static_cast<int>(row->Int(1)), row->Int(2), row->Real(3), true, now};
            if (!row->IsNull(4)) {
                // Answered again only to the installation that claimed it: it may never have seen the answer.
                if (installId.empty() || row->Text(5) != installId) continue;
                reward.claimedAt = row->Int(4);
            } else {
                auto mark = connection.Prepare(
                    "UPDATE orders SET claimed_at = $1, claimed_by = $2 WHERE order_id = $3 AND claimed_at "
                    "IS "
                    "NULL");
                // An empty installId is stored as it is. The check above never accepts an empty
                // one, so an order claimed that way is not answered again.
                if (!mark->Bind(1, now).Bind(2, installId).Bind(3, orderId).Run())
                    return Database::Step::kRollback;
                // The order was claimed between the read and this update. Another run reads the
                // new claimed_by and decides by it.
                if (mark->RowsChanged() != 1) return Database::Step::kRetry;
                ++result.newlyClaimed;
            }
            result.claimed.push_back(std::move(reward));
        }
        return Database::Step::kCommit;
    });
    // Nothing counts as claimed unless the whole claim is stored.
    if (outcome == Database::Outcome::kCommitted) return result;
    // A rollback with a failed status is a refusal to pass on; one with a good status came from a
    // failed query and becomes the general error. Either way the partly filled list is dropped.
    if (outcome == Database::Outcome::kRolledBack && !result.status.ok()) return {result.status, {}};
    return {InternalError(), {}};
}

// Paid checkouts are kept, so Confirm can still answer them with their order.
void RewardStore::ForgetUser(std::int64_t userId) {
    auto connection = db_.Borrow();
    connection->Prepare("DELETE FROM checkouts WHERE user_id = $1 AND order_id IS NULL")
        ->Bind(1, userId)
        .Run();
}

}  // namespace server
