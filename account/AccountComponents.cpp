#include "account/AccountComponents.h"

#include "account/currency/CurrencyCountry.h"
#include "account/currency/CurrencyTestButton.h"
#include "account/session/UserLoginObj.h"
#include "account/ui/LoginDialogHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "sdk/SdkComponents.h"

namespace UserLogin {

void RegisterAccountComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    sdk::RegisterSdkComponents();
    engine::ComponentRegistry::Register<UserLoginObj>("UserLoginObj");
}

void InstallAccountHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    // The account and payment clients show real dialogs from here on.
    LoginDialogHooks::Install();
    // Amounts show in the currency of the country the device reports, chosen once per install.
    currency::CurrencyCountry::Install();
    UserLoginObj::AddEnterMainSceneListener([] { currency::CurrencyTestButton::InitTestModeBtn(); });
}

}  // namespace UserLogin
