#pragma once
#include "engine/core/Component.h"

class GameMenager;
class PlayerWeapon;

// The player bot: plays through the same taps a person makes. When own weapons stand idle it taps
// their floors to select them, then taps the enemy floor it wants down (the weakest standing one).
// It spends the bonus stocks too, one at a time and only once the button's countdown has run out:
// a potion on its weakest floor below half strength, a shield on a floor under fire, a freeze on the
// enemy weapon that hurts most, a bomb on the strongest enemy floor.
class BattleBot : public engine::Component {
  public:
    // Seconds between two looks at the battle.
    float thinkInterval = 0.2f;
    // Whether the bot spends bonuses at all.
    bool useBonuses = true;

    void Update() override;

  private:
    void Think();
    // Queues the taps of one bonus use; false when no bonus is worth using now.
    bool UseBonus(GameMenager& gm);
    void Aim(GameMenager& gm);
    float sinceThink_ = 0;
};
