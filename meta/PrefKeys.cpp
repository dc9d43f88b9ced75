/*
 * Registers the keys of the three layers below and then this game's own, inside the initialiser of
 * a static local, which the language runs once even with concurrent first calls.
 */
#include "meta/PrefKeys.h"

#include "account/session/AccountPrefKeys.h"
#include "engine/platform/PrefKeyRegistry.h"
#include "framework/assets/SGameCoreAbManager.h"
#include "sdk/prefs/SdkPrefKeys.h"

void PrefKeys::Register() {
    static const bool registered = [] {
        SGameCoreAbManager::RegisterPrefKeys();
        sdk::SdkPrefKeys::Register();
        UserLogin::AccountPrefKeys::Register();
        // A key missing here is declared but not registered.
        engine::PrefKeyRegistry::Register({ilkkayit, para, koruma, iksir, dondurma, bomba, levelcpu,
                                           levelScrol, ses, muzik, zorluk, hard, MusicPreference,
                                           SoundPreference, games, dil});
        return true;
    }();
    (void)registered;
}
