#include "account/AccountComponents.h"

#include "account/session/UserLoginObj.h"
#include "account/ui/LoginDialogHooks.h"
#include "engine/core/ComponentRegistry.h"

namespace UserLogin {

void RegisterAccountComponents() {
    engine::ComponentRegistry::Register<UserLoginObj>("UserLoginObj");
    // The account and payment clients show real dialogs from here on.
    LoginDialogHooks::Install();
}

}  // namespace UserLogin
