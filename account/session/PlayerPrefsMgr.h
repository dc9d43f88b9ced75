#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/Preferences.h"

namespace UserLogin {

// Preferences kept apart per signed-in account: every logical key is stored as key + suffix, the
// suffix being the account's e-mail, or "userY" for a guest. It also remembers, for this run only,
// which keys were written (with the first value), so a guest's keys can move to a new account.
//
// The key operations are inline because the SDK layer's advert counters, below the account layer,
// store through them.
class PlayerPrefsMgr {
  public:
    static constexpr const char* GuestSuffix = "userY";

    // Where the current account's e-mail comes from; the login client sets it. Without one, or while
    // it answers "", every key takes the guest suffix.
    static void SetAccountSource(std::function<std::string()> source) { AccountSource() = std::move(source); }
    static std::string Suffix() {
        std::string account = AccountSource() ? AccountSource()() : std::string();
        return account.empty() ? std::string(GuestSuffix) : account;
    }
    static std::string StoredKey(std::string_view key) { return std::string(key) + Suffix(); }

    static bool HasKey(std::string_view key) { return engine::Preferences::HasKey(StoredKey(key)); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return engine::Preferences::GetInt(StoredKey(key), defaultValue);
    }
    static void SetInt(std::string_view key, int value) {
        IntKeys().try_emplace(std::string(key), value);
        engine::Preferences::SetInt(StoredKey(key), value);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return engine::Preferences::GetString(StoredKey(key), defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        StringKeys().try_emplace(std::string(key), std::string(value));
        engine::Preferences::SetString(StoredKey(key), value);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return engine::Preferences::GetFloat(StoredKey(key), defaultValue);
    }
    static void SetFloat(std::string_view key, float value) {
        FloatKeys().try_emplace(std::string(key), value);
        engine::Preferences::SetFloat(StoredKey(key), value);
    }
    static void Save() { engine::Preferences::Save(); }

    // Forgets the key in the registries and deletes it under the current suffix, saving at once.
    static void DeleteKey(std::string_view key);
    // Deletes every preference of the app, saves, and quits.
    static void DeleteAll();
    // Deletes, under the suffix `em`, every key written during this run; then DeleteAll.
    static void DeleteAccount(const std::string& em);
    // Moves the keys written during this run from the guest suffix to the current account's.
    static void SignInSuccessUpdateKey();
    // Called just before and just after the account is cleared; nothing to do in this game.
    static void LoginQuit() {}
    static void LoginQuitAfter() {}

    // The keys written during this run, with the first value written.
    static const std::map<std::string, int, std::less<>>& WrittenInts() { return IntKeys(); }
    static const std::map<std::string, std::string, std::less<>>& WrittenStrings() { return StringKeys(); }
    static const std::map<std::string, float, std::less<>>& WrittenFloats() { return FloatKeys(); }
    // Empties the registries (a new run, for test harnesses).
    static void ForgetWrittenKeys() {
        IntKeys().clear();
        StringKeys().clear();
        FloatKeys().clear();
    }

  private:
    static std::function<std::string()>& AccountSource() {
        static std::function<std::string()> source;
        return source;
    }
    static std::map<std::string, int, std::less<>>& IntKeys() {
        static std::map<std::string, int, std::less<>> keys;
        return keys;
    }
    static std::map<std::string, std::string, std::less<>>& StringKeys() {
        static std::map<std::string, std::string, std::less<>> keys;
        return keys;
    }
    static std::map<std::string, float, std::less<>>& FloatKeys() {
        static std::map<std::string, float, std::less<>> keys;
        return keys;
    }
};

}  // namespace UserLogin
