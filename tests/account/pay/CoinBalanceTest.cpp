/*
 * Checks that the stored coin balance stays within 0 to 16777216, where a float holds whole
 * numbers exactly. The cases write a raw value to the preference, go through Read, Credit, CanPay
 * or Pay, and then compare the result with what is stored. Reading repairs a value outside the
 * range, while a credit or payment that cannot be made exactly leaves the balance alone. Each
 * table case builds its own AccountWorld before it touches the preference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "account/AccountTestSupport.h"
#include "account/pay/CoinBalance.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace UserLogin {
namespace {

using account_test::AccountWorld;

// Goes to the preference directly, because CoinBalance::Read would clamp and rewrite a bad value
// and so hide what was really stored.
float Stored() {
    return engine::Preferences::GetFloat(CoinBalance::kKey);
}

TEST(CoinBalanceTest, AStoredBalanceOutsideTheExactRangeReadsClampedWithOneLine) {
    struct Case {
        float stored;
        float read;
    } cases[] = {
        {-500.0f, 0.0f},
        {9.2233720e18f, CoinBalance::kMax},
        {2147486208.0f, CoinBalance::kMax},
    };
    for (const Case& c : cases) {
        AccountWorld run;
        engine::Preferences::SetFloat(CoinBalance::kKey, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(CoinBalance::Read(), c.read) << c.stored;
        // The second read finds the value the first one stored, already in range, so the log count
        // below stays at 1 for the two reads.
        EXPECT_EQ(CoinBalance::Read(), c.read) << c.stored;
        EXPECT_EQ(log.Count("outside 0 to 16777216"), 1) << log.Text();
        EXPECT_EQ(Stored(), c.read) << "the clamped balance is kept, so the line is not repeated";
    }
    AccountWorld run;
    for (float inRange : {0.0f, 2500.0f, 12.5f, CoinBalance::kMax}) {
        engine::Preferences::SetFloat(CoinBalance::kKey, inRange);
        engine::LogCapture log;
        EXPECT_EQ(CoinBalance::Read(), inRange);
        EXPECT_EQ(log.Text(), "");
    }
}

// The sum must be both in range and exact. 16777200 + 16 lands on the limit and passes, + 17 goes
// one past it. 0.5 + 16777215 is within the range, but floats of that size are 1 apart, so the
// half would be lost and the credit is refused. A negative credit passes while the result stays at
// 0 or above.
TEST(CoinBalanceTest, ACreditThatWouldPassTheExactRangeIsRefusedAndTheBalanceStays) {
    struct Case {
        float balance;
        float coins;
        bool credited;
    } cases[] = {
        {2500, 60, true},
        {16777200, 16, true},
        {16777200, 17, false},
        {CoinBalance::kMax, 1, false},
        {0, CoinBalance::kMax, true},
        {100, -50, true},
        {100, -150, false},
        {0.5f, CoinBalance::kMax - 1, false},
        {100, std::numeric_limits<float>::quiet_NaN(), false},
        {100, std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases) {
        AccountWorld run;
        engine::Preferences::SetFloat(CoinBalance::kKey, c.balance);
        engine::LogCapture log;
        const std::optional<float> after = CoinBalance::Credit(c.coins, "a won battle");
        EXPECT_EQ(after.has_value(), c.credited) << c.balance << " + " << c.coins;
        EXPECT_EQ(Stored(), c.credited ? c.balance + c.coins : c.balance) << c.balance << " + " << c.coins;
        EXPECT_EQ(log.Count("CoinBalance: a won battle"), c.credited ? 0 : 1) << log.Text();
    }
    // The won battle whose 60 coins vanished in rounding: the stored balance reads as the largest exact one,
    // and the credit is refused rather than lost.
    AccountWorld run;
    engine::Preferences::SetFloat(CoinBalance::kKey, 2147486208.0f);
    engine::LogCapture log;
    EXPECT_FALSE(CoinBalance::Credit(60, "a won battle").has_value());
    EXPECT_TRUE(
        log.Contains("a won battle of 60 coins would take the balance of 16777216 outside 0 to 16777216"))
        << log.Text();
}

TEST(CoinBalanceTest, APaymentTakesExactlyThePriceOrNothing) {
    struct Case {
        float balance;
        float price;
        bool paid;
    } cases[] = {
        {2560, 90, true},
        {90, 90, true},
        {89, 90, false},
        // Stored past the exact range: paid from the clamped balance, so the price is really taken.
        {9.2233720e18f, 90, true},
        // 3 - 0.1 has no float: the coins taken would not be the price.
        {3, 0.1f, false},
        {100, -1000, false},
        {100, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        AccountWorld run;
        engine::LogCapture clampLine;  // the first test checks the line a balance past the range logs
        engine::Preferences::SetFloat(CoinBalance::kKey, c.balance);
        // This read also stores the clamped balance, so a huge stored value becomes 16777216
        // before the payment and 16777126 after paying 90.
        const float before = CoinBalance::Read();
        EXPECT_EQ(CoinBalance::CanPay(c.price), c.paid) << c.balance << " - " << c.price;
        const std::optional<float> after = CoinBalance::Pay(c.price);
        EXPECT_EQ(after.has_value(), c.paid) << c.balance << " - " << c.price;
        // The subtraction is done in double so that the check adds no float rounding of its own. A
        // refused payment must leave a difference of exactly 0.
        EXPECT_EQ(static_cast<double>(before) - Stored(), c.paid ? c.price : 0.0)
            << c.balance << " - " << c.price;
    }
}

}  // namespace
}  // namespace UserLogin
