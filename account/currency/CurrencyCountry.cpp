/*
 * Decides which country the display currency follows and keeps that choice in one preference. The
 * callback given to the framework, GenCurrency and FollowAccount all reach the preference through
 * StoredOrFirst, where a stored code beats the one passed in. SwitchCurrency is the exception: it
 * overwrites the stored code first and then takes the same path.
 */
#include "account/currency/CurrencyCountry.h"

#include <algorithm>
#include <cctype>

#include "account/currency/CurrencyTestButton.h"
#include "account/currency/PayAppSort.h"
#include "engine/core/Log.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/SdkTest.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace currency {

namespace {
// Compares codes without regard to ASCII case. The size check comes first because std::equal reads
// as many characters from b as a has; the casts are needed because toupper is undefined for
// negative char values.
bool SameCode(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}
}  // namespace

const std::vector<std::string>& CurrencyCountry::TestCycle() {
    static const std::vector<std::string> list = {"AU", "BR", "CA", "DE", "GB", "ID", "IN", "JP",
                                                  "MX", "MY", "PH", "RU", "TH", "US", "VN"};
    return list;
}

void CurrencyCountry::Install() {
    Currency::SetCountrySource([] {
        // The network country is fetched on each call of the source, but it counts only while
        // nothing is stored.
        std::string first = UseCurrency ? sdk::Sdk::GetNetCountryCode() : std::string("US");
        std::string code = StoredOrFirst(first);
        if (sdk::SdkTest::IsNeedLog()) engine::Log::Info("currency: country " + code);
        return code;
    });
}

std::string CurrencyCountry::StoredOrFirst(std::string_view code) {
    using UserLogin::PlayerPrefsMgr;
    std::string stored = PlayerPrefsMgr::GetString(StoredKey, "");
    // An empty stored string counts as no choice, so it is replaced below.
    if (!stored.empty()) return stored;
    stored = code.empty() ? std::string("US") : std::string(code);
    PlayerPrefsMgr::SetString(StoredKey, stored);
    PlayerPrefsMgr::Save();
    return stored;
}

Currency& CurrencyCountry::GenCurrency(std::string_view code) {
    Currency& chosen = Currency::GenCurrency(StoredOrFirst(code));
    if (sdk::SdkTest::IsNeedLog()) engine::Log::Info(chosen.ToString());
    return chosen;
}

void CurrencyCountry::FollowAccount() {
    // With nothing chosen yet, the first GetCurrency reads under the new suffix anyway.
    if (!Currency::HasCurrent()) return;
    // The argument is the country shown until now, read before GenCurrency replaces the current
    // currency. It is only the fallback for an account that has no code of its own.
    const std::string code = GenCurrency(Currency::GetCountryCode()).CountryCode;
    CurrencyTestButton::ShowCountry(code);
}

std::vector<const PayApp*> CurrencyCountry::GetPayApps() {
    const std::vector<const PayApp*>* sort = PayAppSort::ByName(Currency::GetCurrency().PayAppSort);
    // Answers a copy of the ordering; a name that PayAppSort does not know gives an empty list.
    return sort ? *sort : std::vector<const PayApp*>{};
}

std::string CurrencyCountry::SwitchCurrency() {
    const auto& list = TestCycle();
    // -1 means the cycle has no position yet. With "JP" current the search gives 7, so this call
    // applies JP and the next one MX at 8. A country outside the list starts at 0, AU.
    if (_index == -1) {
        const std::string current = Currency::GetCountryCode();
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const std::string& c) { return SameCode(c, current); });
        _index = it == list.end() ? 0 : static_cast<int>(it - list.begin());
    }
    // After VN at 14 the index stands at 15, the list's size, and goes back to 0 here.
    if (_index >= static_cast<int>(list.size())) _index = 0;
    const std::string code = list[static_cast<size_t>(_index)];
    ++_index;
    // Must be stored before GenCurrency runs: StoredOrFirst prefers the stored code and would
    // otherwise choose the previous country again.
    UserLogin::PlayerPrefsMgr::SetString(StoredKey, code);
    UserLogin::PlayerPrefsMgr::Save();
    return GenCurrency(code).CountryCode;
}

}  // namespace currency
