#pragma once
#include <functional>

namespace UserLogin {

// How claimed coins reach the shop, which lives in the game layer above the account layer. The game
// installs both at start-up; without them a claim credits the stored "para" only.
class ShopCoinHooks {
  public:
    // Credits through the shop's coin panel (it stores the new "para" itself); answers false when no coin
    // panel exists right now.
    using CoinPanelCredit = std::function<bool(float coins)>;
    // Sets the shop's working balance to the stored one, when the shop is loaded.
    using ShopBalanceSetter = std::function<void(float balance)>;

    static void SetCoinPanelCredit(CoinPanelCredit credit);
    static void SetShopBalanceSetter(ShopBalanceSetter setter);

    static bool CreditCoinPanel(float coins);
    static void SetShopBalance(float balance);
};

}  // namespace UserLogin
