#pragma once
#include <cstdint>
#include <string>

namespace UserLogin {

// How the payment dialogs write coin counts and prices.
class PayTexts {
  public:
    // "+1,000"; "+∞" for the unlimited count -1.
    static std::string RewardText(int32_t count);
    // Digits grouped by three with ",": 1234567 → "1,234,567".
    static std::string Thousands(int64_t value);
    // A pack's price as the player reads it: roubles as they are for the rouble page, otherwise the dollar
    // price in the display currency.
    static std::string PriceText(double price);
};

}  // namespace UserLogin
