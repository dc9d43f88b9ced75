#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class GameMenager;
class PlayerWeapon;

// The player bot: plays through the same taps a person makes. When own weapons stand idle it taps
// their floors to select them, then taps the enemy floor it wants down (the weakest standing one).
// It spends the bonus stocks too, one at a time and only once the button's countdown has run out:
// a potion on its weakest floor below half strength and, while the battle is not going its way (its
// tower has kept no larger share of its strength than the enemy's), a shield on a floor under fire, a
// freeze on the enemy weapon that hurts most, a bomb on the strongest enemy floor. A battle it is
// winning anyway leaves those in stock for a harder one. Played casually, it spends them
// as a person might: now and then, any bonus in stock, on any floor it may go on.
class BattleBot : public engine::Component {
  public:
    enum class Bonuses { Planned, Casual, None };

    // Seconds between two looks at the battle.
    float thinkInterval = 0.2f;
    // How the bot spends bonuses, if at all.
    Bonuses bonuses = Bonuses::Planned;
    // The chance, at each look, that the casual bot uses a bonus.
    float casualChance = 0.025f;

    void Update() override;

  private:
    void Think();
    // Queues the taps of one bonus use; false when no bonus is worth using now.
    bool UseBonus(GameMenager& gm);
    bool UseBonusCasually(GameMenager& gm);
    // The standing floors of both sides; false when a bonus cannot be used now (a side has none, or an
    // own weapon is picked for aiming).
    static bool StandingFloors(GameMenager& gm, std::vector<engine::GameObject*>& own,
                               std::vector<engine::GameObject*>& enemy);
    void Aim(GameMenager& gm);
    // How much more of its strength the own tower must have kept than the enemy's to count as ahead.
    static constexpr float kAheadMargin = 0.2f;
    // Whether the own tower has kept a larger share of its strength than the enemy's, by the margin.
    bool Ahead(GameMenager& gm);
    float sinceThink_ = 0;
    // The battle whose starting strengths are below, and those strengths.
    uint64_t battle_ = 0;
    float ownStart_ = 0, enemyStart_ = 0;
};
