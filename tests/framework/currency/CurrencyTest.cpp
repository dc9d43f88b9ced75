/*
 * Checks how dollar amounts become local prices: the rate multiplication, the rounding down to a
 * currency's number of digits, and the text form with grouping or trimmed zeros. The static
 * conversion calls work on one current currency, so a test selects it with GenCurrency first. When
 * none is selected, the first use asks an installable country source, and without a source the
 * dollar is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/currency/Currencies.h"
#include "framework/currency/Currency.h"

namespace {
using currency::Currency;

// The current currency and the country source are static and outlive a test, so both are cleared
// here; otherwise the next test would start with the last country chosen.
class CurrencyTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Currency::ResetCurrent();
        Currency::SetCountrySource(nullptr);
    }
};

// One amount per currency whose exact local value sits on a decimal boundary that the binary product
// rate × amount falls just short of: rounding down must keep the last digit.
TEST_F(CurrencyTest, ConversionKeepsTheLastDigitAtTheRoundingBoundary) {
    struct Case {
        const char* country;
        double dollars;
        const char* abbr;
        const char* grouped;  // ToRateMoneyString(m, false)
        const char* trimmed;  // ToRateMoneyString(m, true)
    };
    // For IN, 1.13 × 70 is 79.10 on paper but slightly less in binary, so a plain floor at two
    // digits would give 79.09. The grouped form keeps the padding zeros and separates thousands;
    // the trimmed form drops both.
    const std::vector<Case> cases = {
        {"US", 2.01, "USD", "2.010", "2.01"},         {"AU", 19.99, "AUD", "23.9880", "23.988"},
        {"BR", 0.99, "BRL", "5.940", "5.94"},         {"CA", 0.29, "CAD", "0.3480", "0.348"},
        {"FR", 2.01, "EUR", "1.6080", "1.608"},       {"GB", 0.7, "GBP", "0.5600", "0.56"},
        {"ID", 0.29, "IDR", "4,060", "4060"},         {"IN", 1.13, "INR", "79.10", "79.1"},
        {"JP", 1.13, "JPY", "118.650", "118.65"},     {"MX", 1.99, "MXN", "39.80", "39.8"},
        {"MY", 2.01, "MYR", "8.040", "8.04"},         {"PH", 19.99, "PHP", "999.50", "999.5"},
        {"RU", 19.99, "RUB", "1,499.250", "1499.25"}, {"TH", 0.29, "THB", "8.70", "8.7"},
        {"VN", 19.99, "VND", "459,770", "459770"},
    };
    for (const Case& c : cases) {
        // This also makes the currency current, and the static calls below rely on that.
        Currency& cur = Currency::GenCurrency(c.country);
        EXPECT_EQ(cur.Abbr, c.abbr) << c.country;
        EXPECT_EQ(Currency::ToRateMoneyString(c.dollars, false), c.grouped) << c.country;
        EXPECT_EQ(Currency::ToRateMoneyString(c.dollars, true), c.trimmed) << c.country;
        EXPECT_EQ(Currency::ToRateMoneySymbolString(c.dollars, true), cur.Symbol + c.trimmed) << c.country;
        // One dollar loses no digits to rounding at these rates, so converting back must return
        // it. An amount that was rounded down would not come back in full.
        EXPECT_DOUBLE_EQ(Currency::UnRateMoney(Currency::ToRateMoney(1.0)), 1.0) << c.country;
    }
}

TEST_F(CurrencyTest, KnownConversionsAndFormats) {
    Currency::GenCurrency("FR");
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(1.99), 1.592);
    Currency::GenCurrency("ID");
    // The rate is 14000, so 1.99 gives exactly 27860; losing the last unit to binary error would
    // show as 27859.
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(1.99), 27860);
    Currency::GenCurrency("JP");
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(1.99), 208.95);
    Currency::GenCurrency("IN");
    EXPECT_EQ(Currency::ToRateMoneyString(1, false), "70.00");
    EXPECT_EQ(Currency::ToRateMoneyString(1, true), "70");
    EXPECT_EQ(Currency::ToRateMoneyString(123456.5, false), "8,641,955.00");
    // -0.0151 × 70 is -1.057, and the floor at two digits is -1.06, not -1.05.
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(-0.0151), -1.06);  // negative amounts round towards minus infinity
    EXPECT_EQ(Currency::ToRateMoneyString(0, false), "0.00");
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(3), 210);
    EXPECT_DOUBLE_EQ(Currency::ToRateMoney(3.0f), 210);
    EXPECT_DOUBLE_EQ(Currency::UnRateMoney(140), 2);
}

TEST_F(CurrencyTest, CountryMatchingAndFallback) {
    EXPECT_EQ(Currency::GenCurrency("fr").Abbr, "EUR");  // case-insensitive
    // The code is kept as it was passed in, although matching ignores case.
    EXPECT_EQ(Currency::GetCountryCode(), "fr");
    // A country without a currency of its own gets the default type with dollar values, yet keeps
    // the code that was asked for.
    Currency& ch = Currency::GenCurrency("CH");
    EXPECT_NE(dynamic_cast<currency::CurrencyDef*>(&ch), nullptr);
    EXPECT_EQ(ch.Symbol, "$");
    EXPECT_DOUBLE_EQ(ch.ExchangeRate, 1);
    EXPECT_EQ(ch.CountryCode, "CH");
    EXPECT_EQ(Currency::GenCurrency("MX").Symbol, "MX$");
    EXPECT_EQ(Currency::GetCurrency().ToString(),
              "Currency:> [墨西哥元,Symbol:MX$,CountryCode:MX,ExchangeRate:20,KeepPointCount:2]");
    // One currency can serve several countries: SE finds the euro just as FR does.
    EXPECT_EQ(Currency::GenCurrency("SE").Abbr, "EUR");
}

TEST_F(CurrencyTest, FirstUseAsksTheInstalledCountrySource) {
    EXPECT_EQ(Currency::GetCurrency().Abbr, "USD");  // no source: the dollar
    // The first call has already fixed the dollar as current, so without this reset the new source
    // would not be asked.
    Currency::ResetCurrent();
    Currency::SetCountrySource([] { return std::string("TH"); });
    EXPECT_EQ(Currency::GetSymbol(), "฿");
    EXPECT_EQ(Currency::GetCurrency().PayAppSort, "SortH");
}

}  // namespace
