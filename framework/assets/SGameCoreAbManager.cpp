/*
 * Holds the replaceable parts behind the version templates in the header: the preference store,
 * the source of the A/B value and the one-time stamp of the player's version. Both parts are
 * function-local statics, built on first use, so either can be installed before anything has read
 * it.
 */
#include "framework/assets/SGameCoreAbManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefKeyRegistry.h"
#include "engine/platform/Preferences.h"

namespace {
SGameCoreAbManager::Store PlainPreferences() {
    SGameCoreAbManager::Store store;
    store.getString = [](const std::string& key) { return engine::Preferences::GetString(key, ""); };
    store.setString = [](const std::string& key, const std::string& value) {
        engine::Preferences::SetString(key, value);
    };
    store.getInt = [](const std::string& key, int fallback) {
        return engine::Preferences::GetInt(key, fallback);
    };
    store.setInt = [](const std::string& key, int value) { engine::Preferences::SetInt(key, value); };
    store.save = [] { engine::Preferences::Save(); };
    return store;
}

std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

SGameCoreAbManager::Store& SGameCoreAbManager::CurrentStore() {
    static Store store = PlainPreferences();
    return store;
}

void SGameCoreAbManager::SetStore(Store store) {
    // A store is taken whole or not at all: if one callback is missing, the plain preferences
    // replace all five. Passing an empty Store therefore restores the default.
    CurrentStore() = store.getString && store.setString && store.getInt && store.setInt && store.save
                         ? std::move(store)
                         : PlainPreferences();
}

void SGameCoreAbManager::RegisterPrefKeys() {
    engine::PrefKeyRegistry::RegisterFamilies({kAbGameCoreData, kPlayCoreDataVersion});
}

void SGameCoreAbManager::SetAbValueSource(std::function<std::string()> source) {
    Source() = std::move(source);
}

std::string SGameCoreAbManager::AbValue() {
    // With no source installed the value is empty, which UpdateAbGameCoreData answers with the
    // built-in record.
    return Source() ? Source()() : std::string();
}

int SGameCoreAbManager::GetGameCoreVersion() {
    return CurrentStore().getInt(kPlayCoreDataVersion, 0);
}

void SGameCoreAbManager::SaveGameCoreVersion(const ISGameCoreVersion& coreConfig) {
    // Zero stands for "not stamped yet". With 3 stored, a later configuration of version 5 leaves
    // the 3 in place.
    if (GetGameCoreVersion() == 0) {
        CurrentStore().setInt(kPlayCoreDataVersion, coreConfig.GetVersion());
        CurrentStore().save();
    }
    Debug("TagGameCoreVersion, PlayCoreDataVersion:" + std::to_string(GetGameCoreVersion()));
}

void SGameCoreAbManager::Debug(const std::string& line) {
    engine::Log::Debug(std::string(TAG) + ": " + line);
}

void SGameCoreAbManager::Error(const std::string& line) {
    engine::Log::Error(std::string(TAG) + ": " + line);
}
