/*
 * Defines the concrete currencies as constructors that hand fixed data to the Currency base:
 * display name, symbol, local units per dollar, decimals kept, payment ordering and ISO code. Each
 * supported currency then fills the country list that is searched when Currency::ForCountry tries
 * the types in turn. Codes must be upper case here, because the search upper-cases just its
 * argument. No code stands in two lists, so the order of trying does not change the result.
 */
#include "framework/currency/Currencies.h"

namespace currency {

// Rates are exact decimal constants (0.8 and 1.2 as written).
CurrencyUSD::CurrencyUSD() : Currency("美元", "$", 1, 3, "SortA", "USD") {
    countries_ = {"US"};
}
CurrencyAUD::CurrencyAUD() : Currency("澳元", "A$", 1.2, 4, "SortB", "AUD") {
    countries_ = {"AU"};
}
CurrencyBRL::CurrencyBRL() : Currency("巴西雷亚尔", "R$", 6, 3, "SortI", "BRL") {
    countries_ = {"BR"};
}
CurrencyCAD::CurrencyCAD() : Currency("加元", "C$", 1.2, 4, "SortA", "CAD") {
    countries_ = {"CA"};
}
CurrencyEUR::CurrencyEUR() : Currency("欧元", "€", 0.8, 4, "SortB", "EUR") {
    countries_ = {"DE", "FR", "IT", "NL", "BE", "LU", "IE", "GR", "ES", "PT", "AT", "FI", "LT",
                  "LV", "EE", "SK", "SI", "MT", "CY", "SE", "PL", "HU", "RO", "BG", "HR"};
}
CurrencyGBP::CurrencyGBP() : Currency("英镑", "£", 0.8, 4, "SortA", "GBP") {
    countries_ = {"GB"};
}
CurrencyIDR::CurrencyIDR() : Currency("印尼卢比", "Rp", 14000, 0, "SortF", "IDR") {
    countries_ = {"ID"};
}
CurrencyINR::CurrencyINR() : Currency("印度卢比", "Rs", 70, 2, "SortA", "INR") {
    countries_ = {"IN"};
}
CurrencyJPY::CurrencyJPY() : Currency("日元", "¥", 105, 3, "SortH", "JPY") {
    countries_ = {"JP"};
}
CurrencyMAX::CurrencyMAX() : Currency("墨西哥元", "MX$", 20, 2, "SortD", "MXN") {
    countries_ = {"MX"};
}
CurrencyMYR::CurrencyMYR() : Currency("马来西亚林吉特", "RM", 4, 3, "SortB", "MYR") {
    countries_ = {"MY"};
}
CurrencyPHP::CurrencyPHP() : Currency("菲律宾比索", "₱", 50, 2, "SortG", "PHP") {
    countries_ = {"PH"};
}
CurrencyRUB::CurrencyRUB() : Currency("俄罗斯卢布", "RUB", 75, 3, "SortE", "RUB") {
    countries_ = {"RU"};
}
CurrencyTHB::CurrencyTHB() : Currency("泰铢", "฿", 30, 2, "SortH", "THB") {
    countries_ = {"TH"};
}
CurrencyVND::CurrencyVND() : Currency("越南盾", "₫", 23000, 0, "SortB", "VND") {
    countries_ = {"VN"};
}
// The CurrencyUSD constructor has already run and listed "US", so the list is emptied to agree
// with MathCountry, which refuses every code.
CurrencyDef::CurrencyDef() {
    countries_.clear();
}

}  // namespace currency
