/*
 * Shows the coin balance stored in the preferences once at start and moves the music to half
 * volume through the shared sound manager, if there is one; leaving loads the scene "start".
 */
#include "meta/ShopPlaceholder.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/SoundManager.h"

void ShopPlaceholder::Start() {
    if (engine::Text* text = genelParaText.get())
        text->text = FloatText(engine::Preferences::GetFloat(PrefKeys::para));
    if (SoundManager* sound = SoundManager::Instance) sound->MuzikSesiAyarla(kMusicVolume, true);
}

void ShopPlaceholder::GotoHome() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
    engine::SceneManager::LoadScene("start");
}
