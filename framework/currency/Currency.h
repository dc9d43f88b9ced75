#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace currency {

// A local currency the publisher layer shows dollar amounts in: name, symbol, ISO code, a fixed rate
// of local units per US dollar and the number of decimals kept. One currency is current at a time; the
// subclasses (Currencies.h) say which country codes each serves.
//
// Which country the current currency is chosen for is decided above this layer: the account layer
// installs a country source (the stored, then the SDK's country code) with SetCountrySource. Without
// one the current currency is the dollar.
class Currency {
  public:
    Currency(std::string name, std::string symbol, double exchangeRate, int16_t keepPointCount,
             std::string payAppSort, std::string abbr);
    virtual ~Currency() = default;

    const std::string Name;
    const std::string Symbol;
    const std::string Abbr;
    std::string CountryCode;
    const double ExchangeRate;
    const int16_t KeepPointCount;
    // The name of the ordering of payment apps of the region ("SortA" ... "SortI").
    const std::string PayAppSort;

    // Whether this currency serves the country code (case-insensitive).
    virtual bool MathCountry(std::string_view code) const;
    void SetCountryCode(std::string_view code);
    std::string ToSymbolString(std::string_view moneyText) const { return Symbol + std::string(moneyText); }
    std::string ToString() const;

    // Local amount of `money` dollars, rounded down to KeepPointCount decimals (towards minus infinity).
    double RateMoney(double money) const;
    // The local amount as text: `trim` drops trailing zeros ("70"); otherwise "," groups thousands and
    // exactly KeepPointCount decimals follow the "." ("1,234.50").
    std::string RateMoneyString(double money, bool trim) const;

    // --- the current currency ---
    static Currency& GetCurrency();
    // Whether a currency is current (GetCurrency has chosen one, or GenCurrency made one).
    static bool HasCurrent();
    // Makes the currency of `code` current (the first of the table that serves it, else CurrencyDef)
    // with its CountryCode set to `code`.
    static Currency& GenCurrency(std::string_view code);
    static void SetCurrent(std::unique_ptr<Currency> currency);
    // Forgets the current currency (the next GetCurrency chooses again).
    static void ResetCurrent();
    // The country code the first GetCurrency chooses with; installed by the account layer.
    using CountrySource = std::function<std::string()>;
    static void SetCountrySource(CountrySource source);

    // A new currency for a country code, tried in the table's order; CurrencyDef when none serves it.
    static std::unique_ptr<Currency> ForCountry(std::string_view code);

    static std::string GetSymbol() { return GetCurrency().Symbol; }
    static std::string GetCountryCode() { return GetCurrency().CountryCode; }
    static double ToRateMoney(double money) { return GetCurrency().RateMoney(money); }
    static double ToRateMoney(float money) { return GetCurrency().RateMoney(static_cast<double>(money)); }
    static double ToRateMoney(int32_t money) { return GetCurrency().RateMoney(static_cast<double>(money)); }
    static double UnRateMoney(double money) { return money / GetCurrency().ExchangeRate; }
    static double UnRateMoney(float money) { return UnRateMoney(static_cast<double>(money)); }
    static double UnRateMoney(int32_t money) { return UnRateMoney(static_cast<double>(money)); }
    static std::string ToRateMoneyString(double money, bool trim) {
        return GetCurrency().RateMoneyString(money, trim);
    }
    static std::string ToRateMoneySymbolString(double money, bool trim) {
        return GetCurrency().Symbol + ToRateMoneyString(money, trim);
    }

  protected:
    // The country codes the currency serves (upper case).
    std::vector<std::string> countries_;

  private:
    // 10 to the power KeepPointCount.
    int64_t _trimInt;
};

}  // namespace currency
