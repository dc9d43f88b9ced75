#pragma once
#include <cstdint>
#include <string>

namespace UserLogin {

// How the payment dialogs write coin counts and prices: with the current language's separators, and a
// price always in the currency the payment page charges in.
class PayTexts {
  public:
    // "+1,000" ("+1.000" in German); "+∞" for the unlimited count -1.
    static std::string RewardText(int32_t count);
    // Digits grouped by three with the language's separator: 1234567 → "1,234,567".
    static std::string Thousands(int64_t value);
    // `value` with `decimals` decimals (rounded) and the language's separators: (1234.5, 2) → "1,234.50".
    static std::string Amount(double value, int decimals);
    // An amount with its currency symbol where the language puts it: "$1.99", "1,99 $", "RUB 149.25".
    static std::string Money(double value, int decimals, const std::string& symbol);

    // A pack's price as the payment page charges it, in the page's currency (roubles for the rouble page,
    // else dollars): what the buy button shows.
    static std::string PriceText(double price);
    // The pack's price in the player's local currency, marked as an estimate ("about €1.59") and written
    // with that currency's usual decimals; "" when the page charges in that currency already.
    static std::string EstimateText(double price);
    // The usual number of decimals of a currency (ISO 4217 code): 0 for yen, rupiah, dong and the rouble
    // prices of the rouble page, else 2.
    static int UsualDecimals(const std::string& abbr);
};

}  // namespace UserLogin
