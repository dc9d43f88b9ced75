#include "account/session/AccountPrefKeys.h"

#include "account/currency/CurrencyCountry.h"
#include "account/pay/CreditedOrders.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/LoginUIManager.h"
#include "engine/platform/PrefKeyRegistry.h"

namespace UserLogin {

void AccountPrefKeys::Register() {
    // The reward service also pays into "para", which the meta layer registers with its keys.
    engine::PrefKeyRegistry::Register({CreditedOrders::PrefKey});
    engine::PrefKeyRegistry::RegisterFamilies(
        {LoginUIManager::LastAccountKey, LoginUIManager::LastPasswordKey, LoginUIManager::LastVistorUserIdKey,
         LoginNetManager::UserIndexKey, LoginNetManager::CurLoginIndexKey, LoginNetManager::CurLoginIdKey,
         currency::CurrencyCountry::StoredKey});
}

}  // namespace UserLogin
