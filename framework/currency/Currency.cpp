/*
 * Converts dollar amounts to a local currency, formats them and keeps the one current currency.
 * ForCountry only builds a candidate; GenCurrency also gives it the country code and makes it
 * current, and GetCurrency does this on first use with the code from the installed source. The
 * static helpers in the header go through GetCurrency, so any of them can trigger that first
 * choice.
 */
#include "framework/currency/Currency.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "framework/currency/Currencies.h"

namespace currency {
namespace {
std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::unique_ptr<Currency>& Current() {
    static std::unique_ptr<Currency> current;
    return current;
}

Currency::CountrySource& Source() {
    static Currency::CountrySource source;
    return source;
}

// Expects bare digits. A comma goes in where the digits left are a multiple of three: "1234567"
// gets one before the 2 and one before the 5.
std::string GroupThousands(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

template <class T>
std::unique_ptr<Currency> Make() {
    return std::make_unique<T>();
}
}  // namespace

// The power is rounded, not cut off, so a result a hair under 100 for two decimals still gives
// 100.
Currency::Currency(std::string name, std::string symbol, double exchangeRate, int16_t keepPointCount,
                   std::string payAppSort, std::string abbr)
    : Name(std::move(name)),
      Symbol(std::move(symbol)),
      Abbr(std::move(abbr)),
      ExchangeRate(exchangeRate),
      KeepPointCount(keepPointCount),
      PayAppSort(std::move(payAppSort)),
      _trimInt(static_cast<int64_t>(std::llround(std::pow(10.0, keepPointCount)))) {}

bool Currency::MathCountry(std::string_view code) const {
    // Only the argument is upper-cased, so entries in countries_ must already be upper case to
    // match.
    const std::string upper = Upper(code);
    return std::find(countries_.begin(), countries_.end(), upper) != countries_.end();
}

void Currency::SetCountryCode(std::string_view code) {
    // An empty code leaves the earlier one in place.
    if (!code.empty()) CountryCode = std::string(code);
}

std::string Currency::ToString() const {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.15g", ExchangeRate);
    return "Currency:> [" + Name + ",Symbol:" + Symbol + ",CountryCode:" + CountryCode +
           ",ExchangeRate:" + rate + ",KeepPointCount:" + std::to_string(KeepPointCount) + "]";
}

double Currency::RateMoney(double money) const {
    // The scaled amount is nudged up by 1e-6 before rounding down: rate × money is often a hair below the
    // decimal value it stands for (20 × 1.99 = 39.799999...), which would lose the last cent.
    const double scaled = ExchangeRate * money * static_cast<double>(_trimInt);
    // With two decimals, 20 × 1.99 scales to about 3980, is floored there and gives 39.80.
    // Negative amounts move away from zero: at rate 1, -1.234 becomes -1.24.
    return std::floor(scaled + 1e-6) / static_cast<double>(_trimInt);
}

std::string Currency::RateMoneyString(double money, bool trim) const {
    double value = RateMoney(money);
    if (value == 0) value = 0;  // no "-0.00"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(KeepPointCount), value);
    std::string s = text;
    if (trim) {
        // Zeros are dropped only behind a point, so "1500" in a currency without decimals stays
        // whole. "70.00" shrinks to "70." and then "70".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s;
    }
    // The sign is set aside before grouping; left in, "-123" would count as four characters and
    // come out as "-,123".
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.erase(0, 1);
    const size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    const std::string rest = point == std::string::npos ? "" : s.substr(point);
    return (negative ? "-" : "") + GroupThousands(whole) + rest;
}

std::unique_ptr<Currency> Currency::ForCountry(std::string_view code) {
    using Factory = std::unique_ptr<Currency> (*)();
    static const Factory kTable[] = {
        Make<CurrencyUSD>, Make<CurrencyAUD>, Make<CurrencyBRL>, Make<CurrencyCAD>, Make<CurrencyEUR>,
        Make<CurrencyGBP>, Make<CurrencyIDR>, Make<CurrencyINR>, Make<CurrencyJPY>, Make<CurrencyMAX>,
        Make<CurrencyMYR>, Make<CurrencyPHP>, Make<CurrencyRUB>, Make<CurrencyTHB>, Make<CurrencyVND>};
    // The first match wins, so the table order decides when two currencies serve the same code.
    // CurrencyDef matches no code and is therefore built explicitly after the loop.
    for (Factory make : kTable) {
        std::unique_ptr<Currency> candidate = make();
        if (candidate->MathCountry(code)) return candidate;
    }
    return std::make_unique<CurrencyDef>();
}

Currency& Currency::GenCurrency(std::string_view code) {
    std::unique_ptr<Currency> chosen = ForCountry(code);
    // The code is stored even when no currency serves it, so a CurrencyDef still reports the
    // country asked for.
    chosen->SetCountryCode(code);
    engine::Log::Debug(chosen->ToString());
    Current() = std::move(chosen);
    // The reference holds until GenCurrency, SetCurrent or ResetCurrent replaces the object.
    return *Current();
}

Currency& Currency::GetCurrency() {
    // The source is asked only while nothing is current, so one installed later has no effect
    // until ResetCurrent.
    if (!Current()) {
        std::string code = Source() ? Source()() : std::string();
        GenCurrency(code.empty() ? "US" : code);
    }
    return *Current();
}

bool Currency::HasCurrent() {
    return Current() != nullptr;
}

void Currency::SetCurrent(std::unique_ptr<Currency> currency) {
    // Takes ownership and destroys the previous currency. A null pointer acts like ResetCurrent.
    Current() = std::move(currency);
}

void Currency::ResetCurrent() {
    Current().reset();
}

void Currency::SetCountrySource(CountrySource source) {
    Source() = std::move(source);
}

}  // namespace currency
