#pragma once
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "meta/PlayerModel.h"
#include "meta/ShopTables.h"

class ShopMenager;

// The campaign bot's shopping between battles, done through the shop's own operations. A tower's score
// is its total floor strength times its total weapon damage per second, both from the shop's tables: a
// battle is won by outlasting the enemy while hitting harder. A step is worth buying when it raises the
// score; a new floor is valued together with the cheapest weapon, which it can then buy at once.
//
// How a shopper picks among the steps it can pay for is its policy:
// - best: the most score per coin, and before replaying a lost level the bonus kinds it has used so far;
// - cheapest: the cheapest step, never a bonus;
// - cheapest-restock: the cheapest step, after restocking the used bonus kinds before every replay;
// - no-bonuses: as best, but it never buys a bonus (and its battles use none);
// - casual: whatever it can pay for when it lands in the shop, picked at random, bonuses included.
class CampaignShopper {
  public:
    static constexpr float kBonusStock = 2;

    enum class Policy { Best, Cheapest, CheapestRestock, NoBonuses, Casual };
    static std::optional<Policy> ParsePolicy(const std::string& name);
    static std::string PolicyName(Policy policy);
    // Every policy's name, in the order of the enum, separated by ", ".
    static std::string PolicyNames();
    // Whether the policy buys back the bonus kinds it used after a lost battle.
    static bool Restocks(Policy policy) {
        return policy == Policy::Best || policy == Policy::CheapestRestock;
    }

    struct Step {
        enum class Kind { AddFloor, Upgrade, Weapon } kind = Kind::AddFloor;
        int slot = 0;
        int id = 0;  // the new floor type or weapon id
        float price = 0;
        // The price together with what the step needs next (a new floor's first weapon).
        float cost = 0;
        double gain = 0;
    };

    // Bonus stocks in the order of the bonus ids (shield, potion, freeze, bomb).
    using Stocks = std::array<float, ShopTables::kBonusCount>;
    static Stocks ReadStocks();

    // One shop visit; `wanted` is above 0 for each bonus kind to stock up on (after a lost battle, the
    // kinds the bot uses). `random` drives the casual policy's picks. Answers what it bought, for the
    // campaign's log.
    static std::vector<std::string> Visit(ShopMenager& shop, const Stocks& wanted, Policy policy,
                                          std::mt19937_64& random);

    static double Score(const PlayerModel& tower, const ShopTables& tables);
    // Every step `coins` can pay for that raises the score.
    static std::vector<Step> Steps(const PlayerModel& tower, const ShopTables& tables, float coins);
    // The affordable step with the most score per coin, if any raises the score.
    static std::optional<Step> BestStep(const PlayerModel& tower, const ShopTables& tables, float coins);
    // The affordable step that costs least (the larger gain among equal costs).
    static std::optional<Step> CheapestStep(const PlayerModel& tower, const ShopTables& tables, float coins);
    // "type:weapon" per floor, "-" for no weapon, separated by spaces ("3:5 2:4 0:-").
    static std::string Describe(const PlayerModel& tower);

  private:
    static bool Apply(ShopMenager& shop, const Step& step);
    static std::string Name(const Step& step);
    // Buys one of `bonus`; false when it could not be paid.
    static bool BuyBonus(ShopMenager& shop, int bonus);
    static void Restock(ShopMenager& shop, const Stocks& wanted, std::vector<std::string>& bought);
    static void ShopCasually(ShopMenager& shop, std::mt19937_64& random, std::vector<std::string>& bought);
};
