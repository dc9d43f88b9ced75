#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/ServerClock.h"
#include "server/Status.h"

namespace server {

// Paid orders and the payment-page checkouts that create them. A confirmed checkout makes exactly one order;
// a claim marks each of the user's unclaimed orders claimed exactly once, in one transaction.
class RewardStore {
public:
    // Item type of a coin order; the game credits item types 100 to 199 as coins.
    static constexpr int kCoinItemType = 100;

    struct Reward {
        std::string orderId;
        int itemType = kCoinItemType;
        std::int64_t itemCount = 0;
        double amount = 0.0;
    };
    struct Checkout {
        std::string id;
        std::int64_t userId = 0;
        std::int64_t coins = 0;
        double amount = 0.0;
        std::string currency;
        std::string orderId;  // empty until paid
    };
    struct ConfirmResult {
        Status status;
        Checkout checkout;
        bool alreadyPaid = false;
    };
    struct ClaimResult {
        Status status;
        std::vector<Reward> claimed;
    };

    RewardStore(Database& db, const ServerClock& clock, std::int64_t checkoutLifetimeSeconds)
        : db_(db), clock_(clock), checkoutLifetimeSeconds_(checkoutLifetimeSeconds) {}
    bool CreateSchema();

    std::optional<Checkout> OpenCheckout(std::int64_t userId, std::int64_t coins, double amount,
                                         const std::string& currency);
    // Pays a checkout; confirming it again answers the same order without making another.
    ConfirmResult Confirm(const std::string& checkoutId);

    // The user's unclaimed orders, oldest first, at most `limit`.
    std::vector<Reward> Unclaimed(std::int64_t userId, int limit);
    // Claims those of `orderIds` that are the user's and not yet claimed; answers only those.
    ClaimResult Claim(std::int64_t userId, const std::vector<std::string>& orderIds);

    // Drops the user's unpaid checkouts so no payment can be made for a deleted account. Paid orders stay as
    // the record of what was paid; user ids are never handed out again, so nobody else can claim them.
    void ForgetUser(std::int64_t userId);

private:
    Database& db_;
    const ServerClock& clock_;
    std::int64_t checkoutLifetimeSeconds_;
};

}  // namespace server
