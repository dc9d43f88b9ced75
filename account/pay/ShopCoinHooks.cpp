/*
 * Keeps the two shop callbacks in function-local statics, so each is built at first use and can be
 * installed from any start-up code. While a callback is empty, a credit answers false and a
 * balance update does nothing.
 */
#include "account/pay/ShopCoinHooks.h"

namespace UserLogin {
namespace {
ShopCoinHooks::CoinPanelCredit& Credit() {
    static ShopCoinHooks::CoinPanelCredit credit;
    return credit;
}
ShopCoinHooks::ShopBalanceSetter& Setter() {
    static ShopCoinHooks::ShopBalanceSetter setter;
    return setter;
}
}  // namespace

void ShopCoinHooks::SetCoinPanelCredit(CoinPanelCredit credit) {
    Credit() = std::move(credit);
}
void ShopCoinHooks::SetShopBalanceSetter(ShopBalanceSetter setter) {
    Setter() = std::move(setter);
}

bool ShopCoinHooks::CreditCoinPanel(float coins) {
    return Credit() && Credit()(coins);
}

void ShopCoinHooks::SetShopBalance(float balance) {
    if (Setter()) Setter()(balance);
}

}  // namespace UserLogin
