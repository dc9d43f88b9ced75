#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "account/currency/PayApp.h"
#include "framework/currency/Currency.h"

namespace currency {

// Which country the display currency is chosen for: the SDK's network country once per install, kept in the
// account-keyed preference "_CurrencyCountryCode" and winning from then on; and the test cycle through the
// supported countries.
class CurrencyCountry {
  public:
    static constexpr const char* StoredKey = "_CurrencyCountryCode";
    // The country-based choice; off, every install shows dollars.
    static constexpr bool UseCurrency = true;
    // The countries the test button cycles through.
    static const std::vector<std::string>& TestCycle();

    // Makes the framework's first GetCurrency choose with the stored country (or the SDK's, stored now).
    static void Install();
    // The stored country code; with none stored yet, `code` ("US" when empty) is stored, saved and answered.
    static std::string StoredOrFirst(std::string_view code);
    // Makes the currency of the stored country current (`code` only counts on a fresh install).
    static Currency& GenCurrency(std::string_view code);
    // The account in use changed, and with it the preference suffix: a currency already chosen is chosen
    // again with the new account's stored country. An account with none stored yet keeps the country shown
    // until now, stored for it. The test button's label follows.
    static void FollowAccount();
    // The payment apps of the current currency's region, in its order.
    static std::vector<const PayApp*> GetPayApps();
    // One step of the test cycle: the first call re-applies the current country, each later one takes the
    // next country of the list (wrapping after the last). Answers the country code now current.
    static std::string SwitchCurrency();
    // Forgets the cycle position (tests).
    static void ResetCycle() { _index = -1; }

  private:
    static inline int _index = -1;
};

}  // namespace currency
