#pragma once
#include <optional>
#include <string_view>

namespace UserLogin {

// The player's coins, stored as the float preference "para". A float holds every whole number only up to
// 2^24 = 16,777,216; past it an added or taken amount vanishes in rounding. So the balance stays within
// 0..kMax: a credit that would pass kMax is refused, a payment whose result would not be exact is refused,
// and a stored value outside the range (a damaged or hand-edited store) reads as clamped into it.
class CoinBalance {
  public:
    static constexpr const char* kKey = "para";
    static constexpr float kMax = 16777216.0f;

    // The stored balance, clamped into 0..kMax (a value that is no number reads as 0). A stored value
    // outside the range is logged and replaced by the clamped one, so it is logged once.
    static float Read();
    // Adds `coins` (less than 0 takes coins away) to the stored balance and answers the new one. Refused,
    // with a logged line naming `source`, when `coins` is no finite number or the sum would leave 0..kMax or
    // not be exact: the balance stays.
    static std::optional<float> Credit(float coins, std::string_view source);
    // Whether Credit(coins) would be taken now.
    static bool Takes(float coins);
    // Whether the stored balance pays `price` (a number of 0 or more) and leaves an exact result.
    static bool CanPay(float price);
    // Takes `price` from the stored balance and answers the new one; nothing, and the balance stays, when
    // CanPay(price) is false.
    static std::optional<float> Pay(float price);

  private:
    // `balance` + `coins`, when it is exact and within 0..kMax.
    static std::optional<float> Sum(float balance, float coins);
    // The balance left after paying `price` from `balance`, when it is exact and not below 0.
    static std::optional<float> After(float balance, float price);
};

}  // namespace UserLogin
