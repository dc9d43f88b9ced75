/*
 * Hands itself to BattleSound, which plays through this object's own audio source.
 */
#include "battle/BenMermi_elektrik_ic.h"

#include "battle/BattleSound.h"

void BenMermi_elektrik_ic::Start() {
    BattleSound::Cal(this, "elektrik_ic");
}
