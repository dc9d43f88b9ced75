/*
 * Tests how a country is chosen and remembered, how dollar prices are converted, and how the test
 * button steps through currencies. The stored country is the centre of it: once written, it wins
 * over the code passed to GenCurrency, so tests must write or delete it before choosing. The
 * chosen currency then becomes the current one, which the price functions read without being given
 * it. Because that choice and the cycle position are static, the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/AccountTestSupport.h"
#include "account/currency/CurrencyCountry.h"
#include "account/currency/CurrencyTestButton.h"
#include "account/pay/PayTexts.h"
#include "engine/fui/GRoot.h"
#include "framework/currency/Currency.h"
#include "framework/util/Util.h"
#include "sdk/facade/Sdk.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace {

using currency::Currency;
using currency::CurrencyCountry;

// A fresh install: its own preferences and no currency chosen yet.
class CurrencyCountryTest : public ::testing::Test {
  protected:
    // The preferences are new for each test, but the current currency and cycle position live in
    // statics and would carry over from the test before.
    void SetUp() override {
        Currency::ResetCurrent();
        CurrencyCountry::ResetCycle();
    }
    // Runs before the run member is destroyed, so the preference store is still open during these
    // resets.
    void TearDown() override {
        Currency::ResetCurrent();
        Currency::SetCountrySource(nullptr);
        CurrencyCountry::ResetCycle();
    }
    // An empty result means that no country has been stored yet.
    static std::string Stored() {
        return UserLogin::PlayerPrefsMgr::GetString(CurrencyCountry::StoredKey, "");
    }

    account_test::AccountWorld run;
};

TEST_F(CurrencyCountryTest, TheFirstCountryIsKeptForTheInstall) {
    CurrencyCountry::Install();
    std::string sdkCode = sdk::Sdk::GetNetCountryCode();
    Currency& first = Currency::GetCurrency();
    // The SDK's answer depends on the machine, so the expected code is worked out here instead of
    // written down, with US when the SDK has none.
    const std::string expected = sdkCode.empty() ? "US" : sdkCode;
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(first.CountryCode, expected);

    // Later choices keep the stored country, whatever they are given.
    EXPECT_EQ(CurrencyCountry::GenCurrency("JP").CountryCode, expected);
    // Forgetting the current currency forces a new choice, which must come from the stored
    // country.
    Currency::ResetCurrent();
    EXPECT_EQ(Currency::GetCurrency().CountryCode, expected);
}

// Choosing a currency and keeping the country are separate: CH has no currency of its own here and
// falls back to the dollar, yet its code stays CH. Likewise "fr" finds the euro but is kept in
// lower case.
TEST_F(CurrencyCountryTest, StoredCodesChooseCaseInsensitivelyWithTheDollarAsFallback) {
    struct Case {
        const char* stored;
        const char* abbr;
    } cases[] = {{"fr", "EUR"}, {"HR", "EUR"}, {"CH", "USD"}, {"mx", "MXN"}, {"", "USD"}};
    for (const auto& c : cases) {
        // Without this, the country stored by the previous case would win over the code passed in.
        UserLogin::PlayerPrefsMgr::DeleteKey(CurrencyCountry::StoredKey);
        Currency& chosen = CurrencyCountry::GenCurrency(c.stored);
        EXPECT_EQ(chosen.Abbr, c.abbr) << c.stored;
        // Tests the first character, so only the empty text expects US.
        EXPECT_EQ(chosen.CountryCode, *c.stored ? c.stored : "US") << c.stored;
    }
    UserLogin::PlayerPrefsMgr::DeleteKey(CurrencyCountry::StoredKey);
    EXPECT_EQ(CurrencyCountry::GenCurrency("CH").ExchangeRate, 1.0);  // CurrencyDef: the dollar's values
}

// The amounts show cutting instead of rounding. For India 1.99 becomes 139.3, a rate of 70, and
// 1234.5678 * 70 = 86419.746 is shown as 86,419.74, where rounding would give .75. The number of
// decimals varies by currency: Indonesia's 17283949.2 loses its fraction altogether.
TEST_F(CurrencyCountryTest, PricesInEveryCurrencyRoundDown) {
    struct Case {
        const char* country;
        const char* abbr;
        const char* cheapest;  // 1.99 dollars
        const char* dearest;   // 29.99 dollars
        const char* grouped;   // 1234.5678 dollars, not trimmed
    } cases[] = {
        {"US", "USD", "$1.99", "$29.99", "1,234.567"},
        {"AU", "AUD", "A$2.388", "A$35.988", "1,481.4813"},
        {"BR", "BRL", "R$11.94", "R$179.94", "7,407.406"},
        {"CA", "CAD", "C$2.388", "C$35.988", "1,481.4813"},
        {"FR", "EUR", "€1.592", "€23.992", "987.6542"},
        {"GB", "GBP", "£1.592", "£23.992", "987.6542"},
        {"ID", "IDR", "Rp27860", "Rp419860", "17,283,949"},
        {"IN", "INR", "Rs139.3", "Rs2099.3", "86,419.74"},
        {"JP", "JPY", "¥208.95", "¥3148.95", "129,629.619"},
        {"MX", "MXN", "MX$39.8", "MX$599.8", "24,691.35"},
        {"MY", "MYR", "RM7.96", "RM119.96", "4,938.271"},
        {"PH", "PHP", "₱99.5", "₱1499.5", "61,728.39"},
        {"RU", "RUB", "RUB149.25", "RUB2249.25", "92,592.585"},
        {"TH", "THB", "฿59.7", "฿899.7", "37,037.03"},
        {"VN", "VND", "₫45770", "₫689770", "28,395,059"},
    };
    for (const auto& c : cases) {
        // Goes through the stored key, so the empty argument below has no say in the choice.
        UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, c.country);
        Currency& chosen = CurrencyCountry::GenCurrency("");
        // Stops the test on a wrong currency, since the price texts below would all fail for the
        // same reason.
        ASSERT_EQ(chosen.Abbr, c.abbr) << c.country;
        EXPECT_EQ(UserLogin::PayTexts::PriceText(1.99), c.cheapest) << c.country;
        EXPECT_EQ(UserLogin::PayTexts::PriceText(29.99), c.dearest) << c.country;
        EXPECT_EQ(Currency::ToRateMoneyString(1234.5678, false), c.grouped) << c.country;
        EXPECT_EQ(CurrencyCountry::GetPayApps().size(), 10u) << c.country;
    }
    // Each country offers ten payment apps, so the count alone cannot show the order; Brazil is
    // checked for PIX in second place.
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "BR");
    CurrencyCountry::GenCurrency("");
    EXPECT_EQ(CurrencyCountry::GetPayApps()[1]->Name(), "PIX");  // Brazil's ordering
}

// The first switch re-applies the current country and only later ones advance. From US the next is
// VN, the last in the cycle, and after it the cycle wraps to AU.
TEST_F(CurrencyCountryTest, TheTestCycleReappliesThenSteps) {
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "US");
    CurrencyCountry::GenCurrency("US");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "US");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "VN");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "AU");
    // Switching overwrites the stored country, which GenCurrency on its own does not do.
    EXPECT_EQ(Stored(), "AU");
    EXPECT_EQ(Currency::GetCurrency().Abbr, "AUD");

    // A country outside the cycle starts it at its beginning.
    CurrencyCountry::ResetCycle();
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "CH");
    CurrencyCountry::GenCurrency("");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "AU");
}

// The button is created only if test mode is on when InitTestModeBtn runs, so the mode is set
// before each call. The UI root is reset at both ends because it is shared by the whole process.
TEST_F(CurrencyCountryTest, TheTestButtonExistsOnlyInTestModeAndCyclesOnTouch) {
    engine::fui::GRoot::Reset();
    ::Util::SetTestMode(false);
    currency::CurrencyTestButton::InitTestModeBtn();
    EXPECT_EQ(currency::CurrencyTestButton::currencyTestBtn(), nullptr);

    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "US");
    ::Util::SetTestMode(true);
    currency::CurrencyTestButton::InitTestModeBtn();
    engine::fui::GComponent* button = currency::CurrencyTestButton::currencyTestBtn();
    ASSERT_NE(button, nullptr);
    currency::CurrencyTestButton::InitTestModeBtn();  // once only
    // InitTestModeBtn has run twice in test mode by now, and a single child proves that the second
    // call added nothing.
    EXPECT_EQ(engine::fui::GRoot::inst()->topLayer()->numChildren(), 1);
    EXPECT_EQ(button->GetChildAt(1)->text(), "Currency=US");
    EXPECT_FLOAT_EQ(button->y(), engine::fui::GRoot::inst()->height() - 55);
    // Two touches are needed to leave US: the first re-applies it and the second moves on to VN.
    // The label must follow the change.
    button->onTouchEnd.Call(button);
    button->onTouchEnd.Call(button);
    EXPECT_EQ(button->GetChildAt(1)->text(), "Currency=VN");
    ::Util::SetTestMode(false);
    engine::fui::GRoot::Reset();
}

}  // namespace
