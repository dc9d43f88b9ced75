/*
 * Reads and changes the stored coin balance without letting rounding gain or lose coins. Sum and
 * After decide whether a change is allowed and touch no storage; Credit and Pay write only what
 * those two accept. Takes and CanPay ask the same helpers, so their answer holds for a following
 * Credit or Pay as long as the balance has not changed in between. All four start from Read, which
 * can itself write a corrected balance.
 */
#include "account/pay/CoinBalance.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace UserLogin {
namespace {

// A float as a player reads it: whole numbers without a fraction, others with it.
std::string CoinText(double value) {
    char text[64];
    // Nine significant digits are enough to tell any two floats apart, and they show 16777216 in
    // full rather than with an exponent.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

float CoinBalance::Read() {
    const float stored = engine::Preferences::GetFloat(kKey);
    // A stored -5 becomes 0, and 20000000 or infinity becomes kMax.
    const float clamped = std::isnan(stored) ? 0.0f : std::fmin(std::fmax(stored, 0.0f), kMax);
    if (clamped != stored || std::isnan(stored)) {
        engine::Log::Error("CoinBalance: the stored coin balance \"" + std::string(kKey) + "\" is " +
                           CoinText(stored) + ", outside 0 to " + CoinText(kMax) + "; it is read as " +
                           CoinText(clamped));
        engine::Preferences::SetFloat(kKey, clamped);
    }
    return clamped;
}

std::optional<float> CoinBalance::Sum(float balance, float coins) {
    if (!std::isfinite(coins)) return std::nullopt;
    // Both are floats within the range, so the sum in double says exactly whether a float holds it.
    const double sum = static_cast<double>(balance) + static_cast<double>(coins);
    // From 16777215, adding 1 gives exactly kMax and is accepted, while adding 2 passes it. Adding
    // 0.5 is refused as well, because floats of that size are 1 apart. A negative amount larger
    // than the balance fails the first test.
    if (sum < 0 || sum > kMax || static_cast<double>(static_cast<float>(sum)) != sum) return std::nullopt;
    return static_cast<float>(sum);
}

std::optional<float> CoinBalance::Credit(float coins, std::string_view source) {
    const float balance = Read();
    const std::optional<float> sum = Sum(balance, coins);
    if (!sum) {
        engine::Log::Error("CoinBalance: " + std::string(source) + " of " + CoinText(coins) +
                           " coins would take the balance of " + CoinText(balance) + " outside 0 to " +
                           CoinText(kMax) + ", the whole numbers a float holds exactly; it is not credited");
        return std::nullopt;
    }
    engine::Preferences::SetFloat(kKey, *sum);
    return sum;
}

bool CoinBalance::Takes(float coins) {
    return Sum(Read(), coins).has_value();
}

std::optional<float> CoinBalance::After(float balance, float price) {
    // Written as a negation so that NaN is turned away too; price < 0 would be false for it.
    if (!(price >= 0) || price > balance) return std::nullopt;
    // Float subtraction may round: 16777216 - 0.5 comes out as 16777216 again, so the purchase
    // would cost nothing. The comparison in double notices the difference.
    const float left = balance - price;
    // The payment counts only when the coins taken are exactly the price.
    if (static_cast<double>(balance) - static_cast<double>(price) != static_cast<double>(left))
        return std::nullopt;
    return left;
}

bool CoinBalance::CanPay(float price) {
    return After(Read(), price).has_value();
}

std::optional<float> CoinBalance::Pay(float price) {
    const std::optional<float> left = After(Read(), price);
    if (left) engine::Preferences::SetFloat(kKey, *left);
    return left;
}

}  // namespace UserLogin
