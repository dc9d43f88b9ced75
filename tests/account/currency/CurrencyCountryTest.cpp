/*
 * Checks how an install gets its currency and how prices are written for it.
 * CurrencyCountry::GenCurrency prefers the country stored in the preferences, then its argument,
 * then "US", and the chosen Currency supplies the rate that PayTexts uses for its estimates.
 * Number separators follow the language, not the country. The current currency, the test cycle,
 * the language, the test mode and the stage are static state, so the tests set or reset what they
 * depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/AccountTestSupport.h"
#include "account/currency/CurrencyCountry.h"
#include "account/currency/CurrencyTestButton.h"
#include "account/pay/PayTexts.h"
#include "engine/fui/GRoot.h"
#include "engine/platform/Localization.h"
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
    // The current currency and the cycle position are static and outlive a test, so without these
    // resets a test would start from the previous one's choice.
    void SetUp() override {
        Currency::ResetCurrent();
        CurrencyCountry::ResetCycle();
    }
    void TearDown() override {
        Currency::ResetCurrent();
        // Takes back the country source, so that a later test does not choose its currency through
        // one left behind here.
        Currency::SetCountrySource(nullptr);
        CurrencyCountry::ResetCycle();
    }
    static std::string Stored() {
        return UserLogin::PlayerPrefsMgr::GetString(CurrencyCountry::StoredKey, "");
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the resets happen
    // while it still exists.
    account_test::AccountWorld run;
};

TEST_F(CurrencyCountryTest, TheFirstCountryIsKeptForTheInstall) {
    CurrencyCountry::Install();
    std::string sdkCode = sdk::Sdk::GetNetCountryCode();
    Currency& first = Currency::GetCurrency();
    // The country code depends on where the test runs and may be empty, in which case "US" is what
    // gets stored.
    const std::string expected = sdkCode.empty() ? "US" : sdkCode;
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(first.CountryCode, expected);

    // Later choices keep the stored country, whatever they are given.
    EXPECT_EQ(CurrencyCountry::GenCurrency("JP").CountryCode, expected);
    // This forgets only the choice in memory; the preference stays, so the next GetCurrency has to
    // arrive at the same country again.
    Currency::ResetCurrent();
    EXPECT_EQ(Currency::GetCurrency().CountryCode, expected);
}

TEST_F(CurrencyCountryTest, StoredCodesChooseCaseInsensitivelyWithTheDollarAsFallback) {
    struct Case {
        const char* stored;
        const char* abbr;
    } cases[] = {{"fr", "EUR"}, {"HR", "EUR"}, {"CH", "USD"}, {"mx", "MXN"}, {"", "USD"}};
    for (const auto& c : cases) {
        // The first choice is kept for the install, so without this deletion every later row would
        // get the currency of "fr".
        UserLogin::PlayerPrefsMgr::DeleteKey(CurrencyCountry::StoredKey);
        Currency& chosen = CurrencyCountry::GenCurrency(c.stored);
        EXPECT_EQ(chosen.Abbr, c.abbr) << c.stored;
        // The code is kept as it was given, so "fr" stays lower case, and "CH" remains the country
        // although its currency falls back to the dollar.
        EXPECT_EQ(chosen.CountryCode, *c.stored ? c.stored : "US") << c.stored;
    }
    UserLogin::PlayerPrefsMgr::DeleteKey(CurrencyCountry::StoredKey);
    EXPECT_EQ(CurrencyCountry::GenCurrency("CH").ExchangeRate, 1.0);  // CurrencyDef: the dollar's values
}

// The buy button shows the dollar price the payment page charges, whatever the country; the local amount
// beside it is an estimate with the currency's usual decimals.
TEST_F(CurrencyCountryTest, PricesAreThePagesDollarsWithALocalEstimate) {
    // The language is global, and the expected separators and the word "about" hold for English
    // only.
    engine::Localization::SetLanguage("en");
    struct Case {
        const char* country;
        const char* abbr;
        const char* cheapest;  // estimate of 1.99 dollars
        const char* dearest;   // estimate of 29.99 dollars
        const char* grouped;   // 1234.5678 dollars, not trimmed
    } cases[] = {
        {"US", "USD", "", "", "1,234.567"},
        {"AU", "AUD", "about A$2.39", "about A$35.99", "1,481.4813"},
        {"BR", "BRL", "about R$11.94", "about R$179.94", "7,407.406"},
        {"CA", "CAD", "about C$2.39", "about C$35.99", "1,481.4813"},
        {"FR", "EUR", "about €1.59", "about €23.99", "987.6542"},
        {"GB", "GBP", "about £1.59", "about £23.99", "987.6542"},
        {"ID", "IDR", "about Rp\u00A027,860", "about Rp\u00A0419,860", "17,283,949"},
        {"IN", "INR", "about Rs\u00A0139.30", "about Rs\u00A02,099.30", "86,419.74"},
        {"JP", "JPY", "about ¥209", "about ¥3,149", "129,629.619"},
        {"MX", "MXN", "about MX$39.80", "about MX$599.80", "24,691.35"},
        {"MY", "MYR", "about RM\u00A07.96", "about RM\u00A0119.96", "4,938.271"},
        {"PH", "PHP", "about ₱99.50", "about ₱1,499.50", "61,728.39"},
        {"RU", "RUB", "about RUB\u00A0149.25", "about RUB\u00A02,249.25", "92,592.585"},
        {"TH", "THB", "about ฿59.70", "about ฿899.70", "37,037.03"},
        {"VN", "VND", "about ₫45,770", "about ₫689,770", "28,395,059"},
    };
    for (const auto& c : cases) {
        // Storing the country first makes it win over the empty argument below, which would
        // otherwise give "US".
        UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, c.country);
        Currency& chosen = CurrencyCountry::GenCurrency("");
        ASSERT_EQ(chosen.Abbr, c.abbr) << c.country;
        EXPECT_EQ(UserLogin::PayTexts::PriceText(1.99), "$1.99") << c.country;
        EXPECT_EQ(UserLogin::PayTexts::PriceText(29.99), "$29.99") << c.country;
        // The rows imply the rates: 11.94 / 1.99 = 6 for Brazil and 208.95 / 1.99 = 105 for Japan,
        // whose estimate is rounded to ¥209. The dollar has no estimate, since it would only
        // repeat the price.
        EXPECT_EQ(UserLogin::PayTexts::EstimateText(1.99), c.cheapest) << c.country;
        EXPECT_EQ(UserLogin::PayTexts::EstimateText(29.99), c.dearest) << c.country;
        // Unlike the estimates, this text is cut and not rounded: for Brazil 1234.5678 * 6 =
        // 7407.4068 appears as 7,407.406.
        EXPECT_EQ(Currency::ToRateMoneyString(1234.5678, false), c.grouped) << c.country;
        EXPECT_EQ(CurrencyCountry::GetPayApps().size(), 10u) << c.country;
    }
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "BR");
    CurrencyCountry::GenCurrency("");
    EXPECT_EQ(CurrencyCountry::GetPayApps()[1]->Name(), "PIX");  // Brazil's ordering
}

// German (and the other languages) write money their way: "1,59 €", never "€1.592".
TEST_F(CurrencyCountryTest, PricesAndCountsUseTheLanguagesSeparators) {
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "DE");
    CurrencyCountry::GenCurrency("");
    struct Case {
        const char* language;
        const char* price;
        const char* estimate;
        const char* count;
    } cases[] = {
        {"en", "$14.99", "about €11.99", "+1,000"},
        {"de", "14,99\u00A0$", "ca. 11,99\u00A0€", "+1.000"},
        {"fr", "14,99\u00A0$", "environ 11,99\u00A0€", "+1\u00A0000"},
        {"pt", "$14,99", "aprox. €11,99", "+1.000"},
    };
    // The country stays "DE" throughout, so only the language changes the texts. The estimate is
    // 14.99 * 0.8 = 11.992, shown with two decimals.
    for (const Case& c : cases) {
        engine::Localization::SetLanguage(c.language);
        EXPECT_EQ(UserLogin::PayTexts::PriceText(14.99), c.price) << c.language;
        EXPECT_EQ(UserLogin::PayTexts::EstimateText(14.99), c.estimate) << c.language;
        EXPECT_EQ(UserLogin::PayTexts::RewardText(1000), c.count) << c.language;
    }
    engine::Localization::SetLanguage("de");
    EXPECT_EQ(UserLogin::PayTexts::Amount(1234567.891, 2), "1.234.567,89");
    EXPECT_EQ(UserLogin::PayTexts::Amount(-0.001, 2), "0,00") << "no minus before a zero";
    // -1 is not grouped as a number but written as the infinity sign.
    EXPECT_EQ(UserLogin::PayTexts::RewardText(-1), "+∞");
    // Puts the global language back to English for the tests that follow.
    engine::Localization::SetLanguage("en");
}

TEST_F(CurrencyCountryTest, TheTestCycleReappliesThenSteps) {
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "US");
    CurrencyCountry::GenCurrency("US");
    // After a reset the first call returns the country already in use, and only the next one moves
    // on. "VN" is the last entry, so the third call wraps to "AU", the first.
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "US");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "VN");
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "AU");
    // A step changes the stored preference as well as the current currency, so it would also
    // survive a restart.
    EXPECT_EQ(Stored(), "AU");
    EXPECT_EQ(Currency::GetCurrency().Abbr, "AUD");

    // A country outside the cycle starts it at its beginning.
    CurrencyCountry::ResetCycle();
    UserLogin::PlayerPrefsMgr::SetString(CurrencyCountry::StoredKey, "CH");
    CurrencyCountry::GenCurrency("");
    // "CH" has no place in the cycle to reapply, so the very first call already gives "AU".
    EXPECT_EQ(CurrencyCountry::SwitchCurrency(), "AU");
}

TEST_F(CurrencyCountryTest, TheTestButtonExistsOnlyInTestModeAndCyclesOnTouch) {
    // Begins with an empty stage, so that the count of children below sees only what this test
    // adds.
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
    EXPECT_EQ(engine::fui::GRoot::inst()->topLayer()->numChildren(), 1);
    EXPECT_EQ(button->GetChildAt(1)->text(), "Currency=US");
    EXPECT_FLOAT_EQ(button->y(), engine::fui::GRoot::inst()->height() - 55);
    // Two touches are needed to see a change: the first reapplies "US", the second steps to "VN".
    button->onTouchEnd.Call(button);
    button->onTouchEnd.Call(button);
    EXPECT_EQ(button->GetChildAt(1)->text(), "Currency=VN");
    ::Util::SetTestMode(false);
    // Test mode and the stage are both shared, so the button and the mode must not reach the next
    // test.
    engine::fui::GRoot::Reset();
}

}  // namespace
