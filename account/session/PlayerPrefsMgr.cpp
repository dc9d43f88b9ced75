/*
 * Deletes stored preferences and moves a guest's values over to the account that has signed in.
 * The three registries, one for each value type, supply the logical keys, and a suffix turns each
 * into its stored name. DeleteAccount clears one suffix and then goes on to DeleteAll, which ends
 * the app.
 */
#include "account/session/PlayerPrefsMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/facade/Util.h"

namespace UserLogin {
using engine::Preferences;

void PlayerPrefsMgr::DeleteKey(std::string_view key) {
    // A key missing from a registry is skipped, so deleting an unknown or already deleted key is
    // harmless here.
    if (auto it = IntKeys().find(key); it != IntKeys().end()) IntKeys().erase(it);
    if (auto it = StringKeys().find(key); it != StringKeys().end()) StringKeys().erase(it);
    if (auto it = FloatKeys().find(key); it != FloatKeys().end()) FloatKeys().erase(it);
    Preferences::DeleteKey(StoredKey(key));
    Preferences::Save();
}

void PlayerPrefsMgr::DeleteAll() {
    sdk::Util::Log("xqz 清除全部数据");
    Preferences::DeleteAll();
    Preferences::Save();
    engine::Application::Quit();
}

void PlayerPrefsMgr::DeleteAccount(const std::string& em) {
    sdk::Util::Log("xqz 删除账号");
    // Goes straight to Preferences: this class's own DeleteKey would erase from the registry while
    // the loop walks it, and would use the current suffix instead of `em`.
    for (const auto& [key, first] : IntKeys()) Preferences::DeleteKey(key + em);
    for (const auto& [key, first] : StringKeys()) Preferences::DeleteKey(key + em);
    for (const auto& [key, first] : FloatKeys()) Preferences::DeleteKey(key + em);
    DeleteAll();
}

void PlayerPrefsMgr::SignInSuccessUpdateKey() {
    const std::string suffix = Suffix();
    // Without an account the source and the target key are the same: moving would delete the values.
    if (suffix == GuestSuffix) {
        engine::Log::Warning("PlayerPrefsMgr: no account is signed in; the guest's keys stay where they are");
        return;
    }
    for (const auto& [key, first] : IntKeys()) {
        Preferences::SetInt(key + suffix, Preferences::GetInt(key + GuestSuffix, 0));
        Preferences::DeleteKey(key + GuestSuffix);
    }
    for (const auto& [key, first] : FloatKeys()) {
        Preferences::SetFloat(key + suffix, Preferences::GetFloat(key + GuestSuffix, 0.0f));
        Preferences::DeleteKey(key + GuestSuffix);
    }
    for (const auto& [key, first] : StringKeys()) {
        Preferences::SetString(key + suffix, Preferences::GetString(key + GuestSuffix, ""));
        Preferences::DeleteKey(key + GuestSuffix);
    }
}

}  // namespace UserLogin
