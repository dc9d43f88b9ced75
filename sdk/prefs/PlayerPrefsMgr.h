#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace UserLogin {

// Preferences kept apart per signed-in account: every logical key is stored as key + suffix, the
// suffix being the account's e-mail, or "userY" for a guest. It also remembers, for this run only,
// which keys were written (with the first value), so a guest's keys can move to a new account.
// It sits in the SDK layer because the advert counters store through it; the login client, above,
// names the account.
class PlayerPrefsMgr {
  public:
    static constexpr const char* GuestSuffix = "userY";

    // Where the current account's e-mail comes from; the login client sets it. Without one, or while
    // it answers "", every key takes the guest suffix.
    static void SetAccountSource(std::function<std::string()> source);
    static std::string Suffix();
    static std::string StoredKey(std::string_view key);

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static void Save();

    // Forgets the key in the registries and deletes it under the current suffix, saving at once.
    static void DeleteKey(std::string_view key);
    // Deletes every preference of the app, saves, and quits.
    static void DeleteAll();
    // Deletes, under the suffix `em`, every key written during this run; then DeleteAll.
    static void DeleteAccount(const std::string& em);
    // The same two without quitting, for a caller that ends the app a moment later itself.
    static void WipeAll();
    static void WipeAccount(const std::string& em);
    // Moves the keys written during this run from the guest suffix to the current account's.
    static void SignInSuccessUpdateKey();
    // Called just before and just after the account is cleared; nothing to do in this game.
    static void LoginQuit() {}
    static void LoginQuitAfter() {}

    // The keys written during this run, with the first value written.
    static const std::map<std::string, int, std::less<>>& WrittenInts();
    static const std::map<std::string, std::string, std::less<>>& WrittenStrings();
    static const std::map<std::string, float, std::less<>>& WrittenFloats();
    // Empties the registries (a new run, for test harnesses).
    static void ForgetWrittenKeys();
};

}  // namespace UserLogin
