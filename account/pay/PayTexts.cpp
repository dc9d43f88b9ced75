#include "account/pay/PayTexts.h"

#include "account/pay/WebPayManager.h"
#include "account/pay/WebPayUtil.h"
#include "framework/currency/Currency.h"

namespace UserLogin {

std::string PayTexts::Thousands(int64_t value) {
    const bool negative = value < 0;
    // Through unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string PayTexts::RewardText(int32_t count) {
    return count == -1 ? "+∞" : "+" + Thousands(count);
}

std::string PayTexts::PriceText(double price) {
    // The rouble page's prices are roubles already.
    if (WebPayManager::IsRUS()) return WebPayManager::CurrencySymbol() + WebPayUtil::NumberToString(price);
    return currency::Currency::ToRateMoneySymbolString(price, true);
}

}  // namespace UserLogin
