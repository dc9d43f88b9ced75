/*
 * Plays the part of a customer in the shop: it lists the purchases that would raise a tower's
 * score, picks one by policy and carries it out through ShopMenager. Visit is the entry point and
 * repeats that cycle, rereading the coins from the preferences and the tower from `shop.pm` each
 * time, because every purchase changes what is affordable and worthwhile. Steps, Score and the two
 * pickers only calculate on copies of the tower; Apply and BuyBonus are what operate the shop.
 * Success is judged by the state changing, not by an answer from the shop.
 */
#include "battle/CampaignShopper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/ShopMenager.h"

using engine::Preferences;

namespace {

// Indexed by bonus id, like kBonusNames below; both must keep the same order, or the log would
// name a different bonus from the one whose stock was checked.
constexpr const char* kStockKeys[ShopTables::kBonusCount] = {PrefKeys::koruma, PrefKeys::iksir,
                                                             PrefKeys::dondurma, PrefKeys::bomba};
constexpr const char* kBonusNames[ShopTables::kBonusCount] = {"shield", "potion", "freeze", "bomb"};

// Types outside the table, including the -1 of an empty slot, count as 0.
float Strength(const ShopTables& tables, int type) {
    return type >= 0 && type < tables.FloorTypeCount() ? tables.katlarGucPara[type].guc : 0;
}

// Power times rate: a `guc` of 20 with a `hiz` of 1.5 gives 30. The -1 of an unarmed floor gives
// 0.
float DamagePerSecond(const ShopTables& tables, int weapon) {
    if (weapon < 0 || weapon >= tables.WeaponCount()) return 0;
    return tables.silahlarGucPara[weapon].guc * tables.silahlarGucPara[weapon].hiz;
}

engine::GameObject* FloorOn(ShopMenager& shop, int slot) {
    if (slot < 0 || slot >= static_cast<int>(shop.kat_ekleme_noktasi.size())) return nullptr;
    engine::GameObject* anchor = shop.kat_ekleme_noktasi[slot].get();
    if (!anchor) return nullptr;
    engine::Transform* t = anchor->transform();
    // Searches from the newest child back and skips those being destroyed, since a floor on its
    // way out can still hang under the anchor beside its replacement.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (!t->GetChild(i)->gameObject()->IsDestroying()) return t->GetChild(i)->gameObject();
    return nullptr;
}

}  // namespace

CampaignShopper::Stocks CampaignShopper::ReadStocks() {
    Stocks stocks{};
    for (int i = 0; i < ShopTables::kBonusCount; ++i) stocks[i] = Preferences::GetFloat(kStockKeys[i]);
    return stocks;
}

namespace {

struct PolicyEntry {
    CampaignShopper::Policy policy;
    const char* name;
};
// The one table behind ParsePolicy, PolicyName and PolicyNames; a new policy needs a row here,
// placed in enum order because PolicyNames lists the rows as they stand.
constexpr PolicyEntry kPolicies[] = {{CampaignShopper::Policy::Best, "best"},
                                     {CampaignShopper::Policy::Cheapest, "cheapest"},
                                     {CampaignShopper::Policy::CheapestRestock, "cheapest-restock"},
                                     {CampaignShopper::Policy::NoBonuses, "no-bonuses"},
                                     {CampaignShopper::Policy::Casual, "casual"}};

double PerCoin(const CampaignShopper::Step& step) {
    // The floor of 1 coin keeps a free step from dividing by zero.
    return step.gain / std::max(step.cost, 1.0f);
}

}  // namespace

std::optional<CampaignShopper::Policy> CampaignShopper::ParsePolicy(const std::string& name) {
    for (const PolicyEntry& entry : kPolicies)
        if (name == entry.name) return entry.policy;
    return std::nullopt;
}

std::string CampaignShopper::PolicyName(Policy policy) {
    for (const PolicyEntry& entry : kPolicies)
        if (policy == entry.policy) return entry.name;
    return "?";
}

std::string CampaignShopper::PolicyNames() {
    std::string names;
    for (const PolicyEntry& entry : kPolicies) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// Strength and damage are summed over all floors before multiplying, so a tower without any weapon
// scores 0 however strong it is. Floors of 100 and 50 strength with weapons of 10 and 4 damage per
// second score 150 * 14 = 2100.
double CampaignShopper::Score(const PlayerModel& tower, const ShopTables& tables) {
    double strength = 0, damage = 0;
    for (int i = 0; i < tower.KatSayisi && i < PlayerModel::kSlots; ++i) {
        if (tower.Katlar[i] == -1) continue;
        strength += Strength(tables, tower.Katlar[i]);
        damage += DamagePerSecond(tables, tower.Silahlar[i]);
    }
    return strength * damage;
}

std::vector<CampaignShopper::Step> CampaignShopper::Steps(const PlayerModel& tower, const ShopTables& tables,
                                                          float coins) {
    const double now = Score(tower, tables);
    std::vector<Step> steps;
    auto consider = [&](Step step, const PlayerModel& after) {
        // Upgrades and weapons leave `cost` at 0, meaning they need nothing beyond their price.
        if (step.cost == 0) step.cost = step.price;
        // Affordability is tested on `cost`: a floor at 100 whose first weapon costs 50 is not
        // offered to a shopper with 120 coins, who would be left with a bare floor.
        if (step.cost > coins) return;
        step.gain = Score(after, tables) - now;
        if (step.gain > 0) steps.push_back(step);
    };
    if (tower.KatSayisi >= 0 && tower.KatSayisi < PlayerModel::kSlots)
        if (auto price = tables.AddFloorPrice(tower.KatSayisi)) {
            // A new floor comes without a weapon: it is valued with the cheapest one it will carry next.
            PlayerModel after = tower;
            // KatSayisi is still the old count here, so it indexes the first free slot; the check
            // above keeps it inside the arrays.
            after.Katlar[after.KatSayisi] = 0;
            after.Silahlar[after.KatSayisi] = 0;
            after.KatSayisi += 1;
            if (auto weapon = tables.WeaponPrice(0))
                consider({Step::Kind::AddFloor, tower.KatSayisi, 0, *price, *price + *weapon}, after);
        }
    for (int slot = 0; slot < tower.KatSayisi && slot < PlayerModel::kSlots; ++slot) {
        if (tower.Katlar[slot] == -1) continue;
        // Upgrades go up one floor type at a time, and the last type in the table has no next one.
        const int next = tower.Katlar[slot] + 1;
        if (auto price = tables.UpgradePrice(next); price && next < tables.FloorTypeCount()) {
            PlayerModel after = tower;
            after.Katlar[slot] = next;
            consider({Step::Kind::Upgrade, slot, next, *price}, after);
        }
        // Every other weapon is tried, weaker ones too; those do not raise the score, so
        // `consider` drops them.
        for (int weapon = 0; weapon < tables.WeaponCount(); ++weapon) {
            if (weapon == tower.Silahlar[slot]) continue;
            auto price = tables.WeaponPrice(weapon);
            if (!price) continue;
            PlayerModel after = tower;
            after.Silahlar[slot] = weapon;
            consider({Step::Kind::Weapon, slot, weapon, *price}, after);
        }
    }
    return steps;
}

// A gain of 300 for 100 coins (3 per coin) beats 1000 for 500 (2 per coin). The comparison is
// strict, so a tie keeps the earlier step: a new floor first, then slot by slot, with the upgrade
// ahead of the weapons.
std::optional<CampaignShopper::Step> CampaignShopper::BestStep(const PlayerModel& tower,
                                                               const ShopTables& tables, float coins) {
    std::optional<Step> best;
    for (const Step& step : Steps(tower, tables, coins))
        if (!best || PerCoin(step) > PerCoin(*best)) best = step;
    return best;
}

// Compares `cost`, not `price`, so a new floor competes with its first weapon included.
std::optional<CampaignShopper::Step> CampaignShopper::CheapestStep(const PlayerModel& tower,
                                                                   const ShopTables& tables, float coins) {
    std::optional<Step> cheapest;
    for (const Step& step : Steps(tower, tables, coins))
        if (!cheapest || step.cost < cheapest->cost ||
            (step.cost == cheapest->cost && step.gain > cheapest->gain))
            cheapest = step;
    return cheapest;
}

// Drives the shop as a player would: the floor is selected first, then a weapon if one is being
// bought, then the purchase is made. A refused purchase leaves `shop.pm` as it was and answers
// false, which callers need in order to stop; otherwise they could pick the same step forever.
bool CampaignShopper::Apply(ShopMenager& shop, const Step& step) {
    const PlayerModel before = shop.pm;
    switch (step.kind) {
        case Step::Kind::AddFloor:
            shop.KatEkle();
            break;
        case Step::Kind::Upgrade:
            if (engine::GameObject* floor = FloorOn(shop, step.slot)) shop.KatSec(floor);
            shop.KatYukselt();
            break;
        case Step::Kind::Weapon:
            if (engine::GameObject* floor = FloorOn(shop, step.slot)) shop.KatSec(floor);
            shop.SilahlarMiniBtn(step.id);
            shop.SilahEkle();
            break;
    }
    return !(shop.pm == before);
}

// The number before the arrow is the slot, not the old type: "upgrade 2->3" means the floor in
// slot 2 became type 3.
std::string CampaignShopper::Name(const Step& step) {
    switch (step.kind) {
        case Step::Kind::AddFloor:
            return "floor";
        case Step::Kind::Upgrade:
            return "upgrade " + std::to_string(step.slot) + "->" + std::to_string(step.id);
        case Step::Kind::Weapon:
            return "weapon " + std::to_string(step.slot) + "->" + std::to_string(step.id);
    }
    return "?";
}

bool CampaignShopper::BuyBonus(ShopMenager& shop, int bonus) {
    shop.BonuslarMiniBtn(bonus);
    // Bonuses do not show in `shop.pm` the way Apply's steps do, so a drop in the coins is the
    // sign that the purchase went through.
    const float before = Preferences::GetFloat(PrefKeys::para);
    shop.BonusEkle();
    shop.CloseInfoPanels();
    return Preferences::GetFloat(PrefKeys::para) < before;
}

void CampaignShopper::Restock(ShopMenager& shop, const Stocks& wanted, std::vector<std::string>& bought) {
    for (int bonus = 0; bonus < ShopTables::kBonusCount; ++bonus) {
        if (wanted[bonus] <= 0) continue;
        // The stock is read again after each purchase, and the first one that cannot be paid ends
        // this kind only; the next kind may be cheaper.
        while (Preferences::GetFloat(kStockKeys[bonus]) < kBonusStock && BuyBonus(shop, bonus))
            bought.push_back(kBonusNames[bonus]);
    }
}

// Draws a kind first and an item second, so a kind with many items gets no advantage: with one
// floor and twelve weapons on offer, the floor has a chance of 1/2 and each weapon 1/24. The visit
// ends when nothing is left to choose or a purchase fails.
void CampaignShopper::ShopCasually(ShopMenager& shop, std::mt19937_64& random,
                                   std::vector<std::string>& bought) {
    for (;;) {
        const float coins = Preferences::GetFloat(PrefKeys::para);
        // What a person sees in the shop: a floor to add, floors to upgrade, weapons, bonuses. Each kind it
        // can pay for is as likely as another, and so is each item of the kind.
        std::vector<std::vector<Step>> kinds(3);
        // The enum values 0 to 2 serve as indices here; 3 stands for bonuses in `choices`, so a
        // new Step::Kind would need both adjusted.
        for (const Step& step : Steps(shop.pm, shop.tables, coins))
            kinds[static_cast<int>(step.kind)].push_back(step);
        std::vector<int> bonuses;
        for (int bonus = 0; bonus < ShopTables::kBonusCount; ++bonus) {
            auto price = shop.tables.BonusPrice(bonus);
            // Kinds already stocked up to kBonusStock are left out, which keeps spare coins from
            // going into bonuses without end.
            if (price && *price <= coins && Preferences::GetFloat(kStockKeys[bonus]) < kBonusStock)
                bonuses.push_back(bonus);
        }
        std::vector<int> choices;
        for (int kind = 0; kind < 3; ++kind)
            if (!kinds[kind].empty()) choices.push_back(kind);
        if (!bonuses.empty()) choices.push_back(3);
        if (choices.empty()) return;
        const int kind = choices[random() % choices.size()];
        if (kind == 3) {
            const int bonus = bonuses[random() % bonuses.size()];
            if (!BuyBonus(shop, bonus)) return;
            bought.push_back(kBonusNames[bonus]);
            continue;
        }
        const Step& step = kinds[kind][random() % kinds[kind].size()];
        if (!Apply(shop, step)) return;
        bought.push_back(Name(step));
    }
}

std::vector<std::string> CampaignShopper::Visit(ShopMenager& shop, const Stocks& wanted, Policy policy,
                                                std::mt19937_64& random) {
    std::vector<std::string> bought;
    // The casual shopper ignores `wanted` and mixes bonuses into its random picks.
    if (policy == Policy::Casual) {
        ShopCasually(shop, random, bought);
        return bought;
    }
    // Restocking comes before the tower, so bonuses have first call on the coins and the steps
    // below get what remains.
    if (Restocks(policy)) Restock(shop, wanted, bought);
    const bool cheapest = policy == Policy::Cheapest || policy == Policy::CheapestRestock;
    for (;;) {
        const float coins = Preferences::GetFloat(PrefKeys::para);
        auto step =
            cheapest ? CheapestStep(shop.pm, shop.tables, coins) : BestStep(shop.pm, shop.tables, coins);
        // Ends when no affordable step raises the score or when the shop did not carry one out.
        if (!step || !Apply(shop, *step)) break;
        bought.push_back(Name(*step));
    }
    return bought;
}

std::string CampaignShopper::Describe(const PlayerModel& tower) {
    std::string out;
    for (int i = 0; i < tower.KatSayisi && i < PlayerModel::kSlots; ++i) {
        if (!out.empty()) out += ' ';
        out += std::to_string(tower.Katlar[i]) + ":" +
               (tower.Silahlar[i] == -1 ? "-" : std::to_string(tower.Silahlar[i]));
    }
    return out;
}
