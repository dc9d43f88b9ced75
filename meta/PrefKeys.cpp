#include "meta/PrefKeys.h"

#include "engine/platform/PrefKeyRegistry.h"

void PrefKeys::Register() {
    engine::PrefKeyRegistry::Register({ilkkayit, para, koruma, iksir, dondurma, bomba, levelcpu, levelScrol,
                                       ses, muzik, zorluk, hard, MusicPreference, SoundPreference, games,
                                       dil});
}
