#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/platform/Crypto.h"
#include "framework/assets/ISGameCoreVersion.h"
#include "framework/assets/SJsonMeta.h"

// Decides, by version numbers, whether a game-core configuration delivered through A/B testing replaces
// the built-in one. Records are JSON-convertible types implementing ISGameCoreVersion.
//
// The two values it keeps ("AbGameCoreData", "PlayCoreDataVersion") live in a preference store that the
// account layer installs (its account-keyed store) with SetStore; the default is the plain preference
// store. The A/B value itself comes from the SDK layer: callers pass it to UpdateAbGameCoreData, or the
// SDK layer installs a source with SetAbValueSource and callers use UpdateFromAb.
class SGameCoreAbManager {
  public:
    static constexpr const char* TAG = "GameCoreAbManager";
    static constexpr const char* kAbGameCoreData = "AbGameCoreData";
    static constexpr const char* kPlayCoreDataVersion = "PlayCoreDataVersion";

    struct Store {
        std::function<std::string(const std::string&)> getString;
        std::function<void(const std::string&, const std::string&)> setString;
        std::function<int(const std::string&, int)> getInt;
        std::function<void(const std::string&, int)> setInt;
        std::function<void()> save;
    };
    static void SetStore(Store store);
    // Adds the two keys to engine::PrefKeyRegistry, as families: a store may keep them per account.
    static void RegisterPrefKeys();
    static void SetAbValueSource(std::function<std::string()> source);

    // The configuration version the player started with (0 before the first stamp).
    static int GetGameCoreVersion();
    // Stamps the player's configuration version once (when none is stored yet).
    static void SaveGameCoreVersion(const ISGameCoreVersion& coreConfig);

    // Accepts the A/B configuration `adGameCoreStr` (Base64 of its JSON) when it is for the player's
    // version and newer than the built-in one within its minimum sub-version; answers the record to use.
    template <class T>
    static T UpdateAbGameCoreData(const T& coreConfig, const std::string& adGameCoreStr,
                                  std::string& originData) {
        static_assert(std::is_base_of_v<ISGameCoreVersion, T>, "records implement ISGameCoreVersion");
        int play = GetGameCoreVersion();
        if (adGameCoreStr.empty()) {
            Debug("ab game_core_data is empty");
            return coreConfig;
        }
        std::string text;
        std::optional<T> ab = Decode<T>(adGameCoreStr, text);
        if (!ab) return coreConfig;
        if (play == 0) play = ab->GetVersion();
        if (play == ab->GetVersion() && coreConfig.GetSubVersion() >= ab->GetMinSubVersion() &&
            coreConfig.GetSubVersion() < ab->GetSubVersion()) {
            CurrentStore().setString(kAbGameCoreData, adGameCoreStr);
            CurrentStore().save();
            originData = text;
            Debug("set ok player pref AbGameCoreData");
            return *ab;
        }
        Debug("not update to player pref:version is wrong");
        return coreConfig;
    }
    template <class T>
    static T UpdateFromAb(const T& coreConfig, std::string& originData) {
        return UpdateAbGameCoreData(coreConfig, AbValue(), originData);
    }

    // The stored A/B configuration when it still applies to the built-in one; else the built-in one.
    template <class T>
    static T LoadFromAbGameCoreData(const T& coreConfig, std::string& originData) {
        static_assert(std::is_base_of_v<ISGameCoreVersion, T>, "records implement ISGameCoreVersion");
        const std::string stored = CurrentStore().getString(kAbGameCoreData);
        const int play = GetGameCoreVersion();
        if (stored.empty()) {
            Debug("sp AbGameCoreData is empty");
            return coreConfig;
        }
        std::string text;
        std::optional<T> sp = Decode<T>(stored, text);
        if (!sp) return coreConfig;
        bool use = false;
        if (coreConfig.GetVersion() != play && play != 0) {
            Debug("use sp data, initVersion:" + std::to_string(coreConfig.GetVersion()) +
                  "!= playVersion:" + std::to_string(play));
            use = true;
        } else if (sp->GetVersion() != play && sp->GetVersion() != coreConfig.GetVersion() && play != 0) {
            return coreConfig;
        } else if (coreConfig.GetSubVersion() >= sp->GetMinSubVersion() &&
                   coreConfig.GetSubVersion() < sp->GetSubVersion()) {
            use = true;
        } else {
            Debug("not use sp data:version is wrong");
        }
        if (!use) return coreConfig;
        originData = text;
        return *sp;
    }

  private:
    static Store& CurrentStore();
    static std::string AbValue();
    static void Debug(const std::string& line);
    static void Error(const std::string& line);

    template <class T>
    static std::optional<T> Decode(const std::string& base64, std::string& text) {
        std::optional<std::string> bytes = engine::Crypto::Base64Decode(base64);
        if (!bytes) {
            Error("game core data is not Base64");
            return std::nullopt;
        }
        text = *bytes;
        return SJsonMeta::LoadData<T>(text, TAG);
    }
};
