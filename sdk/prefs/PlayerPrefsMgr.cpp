/*
 * Stores each preference under its logical key joined to the current account's suffix, which keeps
 * accounts on one device apart. The setters also note the bare key in an in-memory registry for
 * its value type. Moving a guest's values and wiping an account walk those registries, so they
 * reach only keys written since the program started or the registries were last emptied.
 */
#include "sdk/prefs/PlayerPrefsMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "sdk/facade/Util.h"

namespace UserLogin {
using engine::Preferences;

namespace {
// Returned by reference so that SetAccountSource can replace the function in place; being a local
// static, it is built on first use.
std::function<std::string()>& AccountSource() {
    static std::function<std::string()> source;
    return source;
}
// std::less<> lets find take a string_view without building a std::string first.
std::map<std::string, int, std::less<>>& IntKeys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}
std::map<std::string, std::string, std::less<>>& StringKeys() {
    static std::map<std::string, std::string, std::less<>> keys;
    return keys;
}
std::map<std::string, float, std::less<>>& FloatKeys() {
    static std::map<std::string, float, std::less<>> keys;
    return keys;
}
}  // namespace

void PlayerPrefsMgr::SetAccountSource(std::function<std::string()> source) {
    AccountSource() = std::move(source);
}

std::string PlayerPrefsMgr::Suffix() {
    std::string account = AccountSource() ? AccountSource()() : std::string();
    return account.empty() ? std::string(GuestSuffix) : account;
}

std::string PlayerPrefsMgr::StoredKey(std::string_view key) {
    return std::string(key) + Suffix();
}

bool PlayerPrefsMgr::HasKey(std::string_view key) {
    return Preferences::HasKey(StoredKey(key));
}

int PlayerPrefsMgr::GetInt(std::string_view key, int defaultValue) {
    return Preferences::GetInt(StoredKey(key), defaultValue);
}

void PlayerPrefsMgr::SetInt(std::string_view key, int value) {
    // try_emplace leaves an existing entry alone: after writing 1 and then 2, the registry still
    // holds 1 while the preference holds 2.
    IntKeys().try_emplace(std::string(key), value);
    Preferences::SetInt(StoredKey(key), value);
}

std::string PlayerPrefsMgr::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(StoredKey(key), defaultValue);
}

void PlayerPrefsMgr::SetString(std::string_view key, std::string_view value) {
    StringKeys().try_emplace(std::string(key), std::string(value));
    Preferences::SetString(StoredKey(key), value);
}

float PlayerPrefsMgr::GetFloat(std::string_view key, float defaultValue) {
    return Preferences::GetFloat(StoredKey(key), defaultValue);
}

void PlayerPrefsMgr::SetFloat(std::string_view key, float value) {
    FloatKeys().try_emplace(std::string(key), value);
    Preferences::SetFloat(StoredKey(key), value);
}

void PlayerPrefsMgr::Save() {
    Preferences::Save();
}

// This is the live registry, not a copy: later writes show up in it and ForgetWrittenKeys empties
// it.
const std::map<std::string, int, std::less<>>& PlayerPrefsMgr::WrittenInts() {
    return IntKeys();
}
const std::map<std::string, std::string, std::less<>>& PlayerPrefsMgr::WrittenStrings() {
    return StringKeys();
}
const std::map<std::string, float, std::less<>>& PlayerPrefsMgr::WrittenFloats() {
    return FloatKeys();
}

void PlayerPrefsMgr::ForgetWrittenKeys() {
    IntKeys().clear();
    StringKeys().clear();
    FloatKeys().clear();
}

void PlayerPrefsMgr::DeleteKey(std::string_view key) {
    // A key written with several types sits in several registries, so all three are searched. The
    // erase goes through the iterator because erasing by a string_view key needs C++23.
    if (auto it = IntKeys().find(key); it != IntKeys().end()) IntKeys().erase(it);
    if (auto it = StringKeys().find(key); it != StringKeys().end()) StringKeys().erase(it);
    if (auto it = FloatKeys().find(key); it != FloatKeys().end()) FloatKeys().erase(it);
    Preferences::DeleteKey(StoredKey(key));
    Preferences::Save();
}

void PlayerPrefsMgr::DeleteAll() {
    WipeAll();
    engine::Application::Quit();
}

void PlayerPrefsMgr::WipeAll() {
    sdk::Util::Log("xqz 清除全部数据");
    Preferences::DeleteAll();
    Preferences::Save();
}

void PlayerPrefsMgr::DeleteAccount(const std::string& em) {
    WipeAccount(em);
    engine::Application::Quit();
}

void PlayerPrefsMgr::WipeAccount(const std::string& em) {
    sdk::Util::Log("xqz 删除账号");
    // The registries hold bare keys, so em is appended directly; StoredKey would use the current
    // account's suffix instead. WipeAll then clears the preferences of every other account too,
    // and does the saving.
    for (const auto& [key, first] : IntKeys()) Preferences::DeleteKey(key + em);
    for (const auto& [key, first] : StringKeys()) Preferences::DeleteKey(key + em);
    for (const auto& [key, first] : FloatKeys()) Preferences::DeleteKey(key + em);
    WipeAll();
}

void PlayerPrefsMgr::SignInSuccessUpdateKey() {
    // The account source must already answer with the new account here, since the target suffix
    // comes from it.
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
