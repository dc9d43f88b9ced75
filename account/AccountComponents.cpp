#include "account/AccountComponents.h"

#include "account/currency/CurrencyCountry.h"
#include "account/currency/CurrencyTestButton.h"
#include "account/session/UserLoginObj.h"
#include "account/ui/DialogMask.h"
#include "account/ui/LoginDialogHooks.h"
#include "account/ui/ToProtocol.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/assets/SGameCoreAbManager.h"
#include "sdk/SdkComponents.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace UserLogin {

void RegisterAccountComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    sdk::RegisterSdkComponents();
    engine::ComponentRegistry::Register<UserLoginObj>("UserLoginObj");
    engine::ComponentRegistry::Register<DialogMask>("DialogMask");
    engine::ComponentRegistry::Register<ToProtocol>("ToProtocol")
        .Method("ToTermsUse", &ToProtocol::OpenTermsUse)
        .Method("ToPrivacyCenter", &ToProtocol::OpenPrivacyCenter);
}

void InstallAccountKeyedCoreStore() {
    SGameCoreAbManager::Store store;
    store.getString = [](const std::string& key) { return PlayerPrefsMgr::GetString(key); };
    store.setString = [](const std::string& key, const std::string& value) {
        PlayerPrefsMgr::SetString(key, value);
    };
    store.getInt = [](const std::string& key, int fallback) { return PlayerPrefsMgr::GetInt(key, fallback); };
    store.setInt = [](const std::string& key, int value) { PlayerPrefsMgr::SetInt(key, value); };
    store.save = [] { PlayerPrefsMgr::Save(); };
    SGameCoreAbManager::SetStore(std::move(store));
}

void InstallAccountHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    // The account and payment clients show real dialogs from here on.
    LoginDialogHooks::Install();
    // Amounts show in the currency of the country the device reports, chosen once per install.
    currency::CurrencyCountry::Install();
    // A player's A/B core configuration and starting version are the account's, like its other keys.
    InstallAccountKeyedCoreStore();
    UserLoginObj::AddEnterMainSceneListener([] { currency::CurrencyTestButton::InitTestModeBtn(); });
}

}  // namespace UserLogin
