#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "meta/PlayerModel.h"
#include "meta/ShopTables.h"

class ShopMenager;

// The campaign bot's shopping between battles, done through the shop's own operations. Its policy:
// before replaying a lost level it buys the bonus kinds it has used in the career so far (up to
// `kBonusStock` of each); then, while it can pay, it takes the tower step that raises the tower's score the
// most per coin. A tower's score is its total floor strength times its total weapon damage per second, both
// from the shop's tables: a battle is won by outlasting the enemy while hitting harder. A new floor is
// valued together with the cheapest weapon, which it can then buy at once.
class CampaignShopper {
  public:
    static constexpr float kBonusStock = 2;

    struct Step {
        enum class Kind { AddFloor, Upgrade, Weapon } kind = Kind::AddFloor;
        int slot = 0;
        int id = 0;  // the new floor type or weapon id
        float price = 0;
        double gain = 0;
    };

    // Bonus stocks in the order of the bonus ids (shield, potion, freeze, bomb).
    using Stocks = std::array<float, ShopTables::kBonusCount>;
    static Stocks ReadStocks();

    // One shop visit; `wanted` is above 0 for each bonus kind to stock up on (after a lost battle, the
    // kinds the bot uses). Answers what it bought, for the campaign's log.
    static std::vector<std::string> Visit(ShopMenager& shop, const Stocks& wanted);

    static double Score(const PlayerModel& tower, const ShopTables& tables);
    // The best affordable step for `coins`, if any raises the score.
    static std::optional<Step> BestStep(const PlayerModel& tower, const ShopTables& tables, float coins);
    // "type:weapon" per floor, "-" for no weapon, separated by spaces ("3:5 2:4 0:-").
    static std::string Describe(const PlayerModel& tower);

  private:
    static bool Apply(ShopMenager& shop, const Step& step);
};
