#include "account/ui/LoginUIManager.h"

#include "account/session/CredentialVault.h"
#include "account/session/LoginNetManager.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "account/ui/LoginUiHooks.h"
#include "engine/platform/Preferences.h"

namespace UserLogin {
namespace {
bool& RequestingTipsShown() {
    static bool shown = false;
    return shown;
}
}  // namespace

std::string LoginUIManager::StoredKey(std::string_view key) {
    return std::string(key) + PlayerPrefsMgr::GuestSuffix;
}

std::string LoginUIManager::GetLastUserAccount() {
    return engine::Preferences::GetString(StoredKey(LastAccountKey), "");
}

void LoginUIManager::SetLastUserAccount(std::string_view account) {
    engine::Preferences::SetString(StoredKey(LastAccountKey), account);
}

std::string LoginUIManager::GetLastUserPwd() {
    const std::string name = StoredKey(LastPasswordKey);
    std::string sealed = engine::Preferences::GetString(name, "");
    if (sealed.empty()) return "";
    return CredentialVault::Open(sealed, name).value_or("");
}

void LoginUIManager::SetLastUserPwd(std::string_view password) {
    const std::string name = StoredKey(LastPasswordKey);
    engine::Preferences::SetString(name, CredentialVault::Seal(password, name));
}

std::string LoginUIManager::GetLastVistorUserId() {
    return engine::Preferences::GetString(StoredKey(LastVistorUserIdKey), "");
}

void LoginUIManager::SetLastVistorUserId(std::string_view userId) {
    engine::Preferences::SetString(StoredKey(LastVistorUserIdKey), userId);
}

void LoginUIManager::ShowRequestingTips() {
    if (RequestingTipsShown()) return;
    RequestingTipsShown() = true;
    LoginUiHooks::Current().ShowRequestingTips();
}

void LoginUIManager::HideRequestingTips() {
    if (!RequestingTipsShown()) return;
    RequestingTipsShown() = false;
    LoginUiHooks::Current().HideRequestingTips();
}

bool LoginUIManager::IsRequestingTipsShown() { return RequestingTipsShown(); }

bool LoginUIManager::isRequesting() {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    return client && client->isRequesting();
}

bool LoginUIManager::CheckValidBuy() {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    if (client && client->isLogin()) return true;
    if (!GetLastUserAccount().empty()) {
        LoginUiHooks::Current().OpenLoginDialog(InputFormatErrorTag::None);
    } else {
        LoginUiHooks::Current().OpenRegisterGuideDialog();
    }
    return false;
}

}  // namespace UserLogin
