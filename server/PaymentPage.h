#pragma once
#include <map>
#include <string>
#include <string_view>

#include "server/AccountStore.h"
#include "server/CoinPacks.h"
#include "server/RewardStore.h"

namespace server {

// The hosted payment page. The game opens kPath with the pack and the user in the query; the page shows the
// pack and a "Pay" button, and the button's confirmation records one paid coin order that the reward service
// then hands to the game.
class PaymentPage {
  public:
    static constexpr const char* kPath = "/pay";
    static constexpr const char* kConfirmPath = "/pay/confirm";

    // An HTML answer with its HTTP status.
    struct Html {
        int status = 200;
        std::string body;
    };
    using Query = std::multimap<std::string, std::string>;

    PaymentPage(AccountStore& accounts, RewardStore& rewards, const CoinPacks& packs)
        : accounts_(accounts), rewards_(rewards), packs_(packs) {}

    // The page for the query the game builds (amount, item_info "+coins", userId, currency, ...).
    Html Show(const Query& query);
    // The answer to the "Pay" form, which carries the checkout id of the page.
    Html Confirm(const std::string& checkoutId);

    // Text made safe to place in HTML content and attribute values.
    static std::string Escape(std::string_view text);

  private:
    static Html Page(int status, std::string_view title, const std::string& content);

    AccountStore& accounts_;
    RewardStore& rewards_;
    const CoinPacks& packs_;
};

}  // namespace server
