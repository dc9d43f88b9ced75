/*
 * Turns coin counts and prices into text in the current language's style. Thousands and Amount
 * format the bare number, both through Group; Money adds the symbol, and PriceText and
 * EstimateText choose the currency and decimals for it. The style is looked up again for each
 * text, so a language change shows in the next text made, while text already handed out stays as
 * it was.
 */
#include "account/pay/PayTexts.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "account/pay/WebPayManager.h"
#include "engine/platform/Localization.h"
#include "framework/currency/Currency.h"

namespace UserLogin {
namespace {

// How a language writes numbers and money.
struct NumberStyle {
    // A string rather than a char, since the no-break space takes more than one byte in UTF-8.
    const char* group;
    const char* decimal;
    bool symbolFirst;
};

NumberStyle StyleOfLanguage() {
    static constexpr const char* kNoBreakSpace = "\u00A0";
    const std::string& language = engine::Localization::CurrentLanguage();
    // Codes are compared whole, and a language not named here gets the English style at the end.
    if (language == "de" || language == "es" || language == "it") return {".", ",", false};
    if (language == "pt" || language == "tr") return {".", ",", true};
    if (language == "fr" || language == "ru") return {kNoBreakSpace, ",", false};
    return {",", ".", true};
}

// Expects digits only, since a sign or decimal point would be counted as a digit. For "1234567"
// the separator goes in before index 1, with six digits left, and before index 4, with three left.
std::string Group(const std::string& digits, const char* separator) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// The currency the payment page charges in.
std::string PageAbbr() {
    return WebPayManager::IsRUS() ? "RUB" : "USD";
}

}  // namespace

std::string PayTexts::Thousands(int64_t value) {
    const bool negative = value < 0;
    // Through unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string out = Group(std::to_string(magnitude), StyleOfLanguage().group);
    return negative ? "-" + out : out;
}

std::string PayTexts::RewardText(int32_t count) {
    return count == -1 ? "+∞" : "+" + Thousands(count);
}

std::string PayTexts::Amount(double value, int decimals) {
    char text[64];
    // Formatted without its sign, which would upset the grouping; the sign is put back at the end.
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
    const std::string fixed = text;
    const size_t point = fixed.find('.');
    const NumberStyle style = StyleOfLanguage();
    // With 0 decimals there is no point, and substr up to npos takes the whole text. In German,
    // 1234.5 with 2 decimals is split into "1234" and "50" and becomes "1.234,50".
    std::string out = Group(fixed.substr(0, point), style.group);
    if (point != std::string::npos) out += style.decimal + fixed.substr(point + 1);
    // No "-0.00" for a value that rounds to zero.
    const bool negative = value < 0 && std::round(std::fabs(value) * std::pow(10.0, decimals)) != 0;
    return negative ? "-" + out : out;
}

std::string PayTexts::Money(double value, int decimals, const std::string& symbol) {
    const std::string amount = Amount(value, decimals);
    // A symbol made of letters ("RUB", "Rs") keeps a space from the digits.
    const bool letters = !symbol.empty() && std::isalpha(static_cast<unsigned char>(symbol.back()));
    if (StyleOfLanguage().symbolFirst) return symbol + (letters ? "\u00A0" : "") + amount;
    // The no-break space stops a line break from parting the amount and its symbol.
    return amount + "\u00A0" + symbol;
}

int PayTexts::UsualDecimals(const std::string& abbr) {
    return abbr == "JPY" || abbr == "IDR" || abbr == "VND" || (abbr == "RUB" && WebPayManager::IsRUS()) ? 0
                                                                                                        : 2;
}

std::string PayTexts::PriceText(double price) {
    // The decimals follow PageAbbr and the symbol comes from WebPayManager, so both must mean the
    // same currency.
    return Money(price, UsualDecimals(PageAbbr()), WebPayManager::CurrencySymbol());
}

std::string PayTexts::EstimateText(double price) {
    const currency::Currency& local = currency::Currency::GetCurrency();
    // The rouble page's prices are roubles already, and nothing converts roubles.
    if (local.Abbr == PageAbbr() || WebPayManager::IsRUS()) return "";
    // Only dollar prices get this far. A converted 298.6 in yen is shown as 299, because the
    // decimals are those of the local currency, not the page's.
    const double amount = local.RateMoney(price);
    return engine::Localization::Format("pay.price_estimate",
                                        {Money(amount, UsualDecimals(local.Abbr), local.Symbol)});
}

}  // namespace UserLogin
