#pragma once
#include "engine/core/Component.h"

class PlayerWeapon;

// The player bot: plays through the same taps a person makes. When own weapons stand idle it taps
// their floors to select them, then taps the enemy floor it wants down (the weakest standing one).
class BattleBot : public engine::Component {
public:
    // Seconds between two looks at the battle.
    float thinkInterval = 0.2f;

    void Update() override;

private:
    void Think();
    float sinceThink_ = 0;
};
