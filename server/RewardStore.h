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
// a claim marks each of the user's unclaimed orders claimed exactly once, in one transaction, for the
// installation that claimed it. That installation may claim the order again and gets the same answer, so a
// claim whose answer was lost is not lost with it; nobody else gets it again.
class RewardStore {
  public:
    // Item type of a coin order; the game credits item types 100 to 199 as coins.
    static constexpr int kCoinItemType = 100;
    // How long a claimed order stays in its claimer's list. The game claims again an order that is listed as
    // claimed but that it has not credited (the claim's answer never came); a week covers a player who closes
    // the game right after such a claim and comes back days later. The game remembers what it credited by
    // count, not by time, so this window does not bear on crediting twice.
    static constexpr std::int64_t kClaimedListedSeconds = 7 * 24 * 3600;

    struct Reward {
        std::string orderId;
        int itemType = kCoinItemType;
        std::int64_t itemCount = 0;
        double amount = 0.0;
        bool claimed = false;
        std::int64_t claimedAt = 0;  // Unix seconds of the first claim, when claimed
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
        std::vector<Reward> claimed;  // this claim's and the installation's earlier ones, in request order
        int newlyClaimed = 0;
    };

    RewardStore(Database& db, const ServerClock& clock, std::int64_t checkoutLifetimeSeconds)
        : db_(db), clock_(clock), checkoutLifetimeSeconds_(checkoutLifetimeSeconds) {}

    std::optional<Checkout> OpenCheckout(std::int64_t userId, std::int64_t coins, double amount,
                                         const std::string& currency);
    // Pays a checkout; confirming it again answers the same order without making another.
    ConfirmResult Confirm(const std::string& checkoutId);

    // At most `limit` of the user's orders: the unclaimed ones oldest first, then those that `installId`
    // claimed within kClaimedListedSeconds, latest claim first. An empty installId is shown no claimed order.
    std::vector<Reward> Listed(std::int64_t userId, const std::string& installId, int limit);
    // Claims for `installId` those of `orderIds` that are the user's and not yet claimed, and answers them
    // together with those that the same installation had claimed before; orders claimed by another
    // installation (or by none that named itself) and unknown ids are left out. An order of another user
    // refuses the whole claim and changes nothing.
    ClaimResult Claim(std::int64_t userId, const std::string& installId,
                      const std::vector<std::string>& orderIds);

    // Drops the user's unpaid checkouts so no payment can be made for a deleted account. Paid orders stay as
    // the record of what was paid; user ids are never handed out again, so nobody else can claim them.
    void ForgetUser(std::int64_t userId);

  private:
    Database& db_;
    const ServerClock& clock_;
    std::int64_t checkoutLifetimeSeconds_;
};

}  // namespace server
