/*
 * Steps an index through eight fixed language codes and hands the code at that index to
 * Localization. Awake has to run first, as it fills the list and finds the starting index; both
 * button handlers then wrap the index before Apply uses it.
 */
#include "meta/DilAyarları.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "meta/PrefKeys.h"
#include "meta/SoundManager.h"

using engine::Localization;

void DilAyarları::Awake() {
    diller = {"en", "tr", "ru", "es", "de", "it", "fr", "pt"};
    const std::string current = Localization::CurrentLanguage();
    if (!engine::Preferences::HasKey(PrefKeys::dil)) engine::Preferences::SetString(PrefKeys::dil, current);
    // A current language outside the list leaves index 0, so the first step goes to "tr" or "pt".
    atifDilIndex = 0;
    for (size_t i = 0; i < diller.size(); ++i)
        if (diller[i] == current) atifDilIndex = static_cast<int>(i);
}

void DilAyarları::DilLeftOk() {
    atifDilIndex -= 1;
    if (atifDilIndex < 0) atifDilIndex = static_cast<int>(diller.size()) - 1;
    Apply();
}

void DilAyarları::DilRightOk() {
    atifDilIndex += 1;
    if (atifDilIndex >= static_cast<int>(diller.size())) atifDilIndex = 0;
    Apply();
}

void DilAyarları::Apply() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
    Localization::SetLanguage(diller[static_cast<size_t>(atifDilIndex)]);
}
