/*
 * Plays `patlama` once in Start; an empty name stays silent.
 */
#include "battle/Mermi_patlama.h"

#include "battle/BattleSound.h"

void Mermi_patlama::Start() {
    if (!patlama.empty()) BattleSound::Cal(this, patlama);
}
