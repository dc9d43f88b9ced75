#pragma once
#include "framework/currency/Currency.h"

// The supported currencies, in the order in which a country code is tried.
namespace currency {

#define VOLKARAN_CURRENCY(ClassName)    \
    class ClassName : public Currency { \
      public:                           \
        ClassName();                    \
    };

VOLKARAN_CURRENCY(CurrencyUSD)
VOLKARAN_CURRENCY(CurrencyAUD)
VOLKARAN_CURRENCY(CurrencyBRL)
VOLKARAN_CURRENCY(CurrencyCAD)
VOLKARAN_CURRENCY(CurrencyEUR)
VOLKARAN_CURRENCY(CurrencyGBP)
VOLKARAN_CURRENCY(CurrencyIDR)
VOLKARAN_CURRENCY(CurrencyINR)
VOLKARAN_CURRENCY(CurrencyJPY)
VOLKARAN_CURRENCY(CurrencyMAX)
VOLKARAN_CURRENCY(CurrencyMYR)
VOLKARAN_CURRENCY(CurrencyPHP)
VOLKARAN_CURRENCY(CurrencyRUB)
VOLKARAN_CURRENCY(CurrencyTHB)
VOLKARAN_CURRENCY(CurrencyVND)
#undef VOLKARAN_CURRENCY

// The fallback: the dollar's values, serving no country by itself.
class CurrencyDef : public CurrencyUSD {
  public:
    CurrencyDef();
    bool MathCountry(std::string_view) const override { return false; }
};

}  // namespace currency
