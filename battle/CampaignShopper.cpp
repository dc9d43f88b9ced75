/*
 * Spends coins between battles in two phases. The first refills the wanted bonus kinds; the second
 * tries single changes on copies of the tower, picks the one with the highest gain per coin and
 * carries it out through the shop. Planning works on copies, while paying and changing the real
 * tower are left to the shop's calls, so the balance and the tower are read again before each
 * step. The visit ends when no affordable step raises the score or when a chosen step leaves the
 * tower unchanged.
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

// Indexed by bonus id; the order must stay in step with kBonusNames and with the index given to
// BonuslarMiniBtn.
constexpr const char* kStockKeys[ShopTables::kBonusCount] = {PrefKeys::koruma, PrefKeys::iksir,
                                                             PrefKeys::dondurma, PrefKeys::bomba};
constexpr const char* kBonusNames[ShopTables::kBonusCount] = {"shield", "potion", "freeze", "bomb"};

float Strength(const ShopTables& tables, int type) {
    return type >= 0 && type < tables.FloorTypeCount() ? tables.katlarGucPara[type].guc : 0;
}

// Damage per shot times rate: 20 at a rate of 1.5 gives 30. An unarmed floor (-1) falls outside
// the table and adds 0.
float DamagePerSecond(const ShopTables& tables, int weapon) {
    if (weapon < 0 || weapon >= tables.WeaponCount()) return 0;
    return tables.silahlarGucPara[weapon].guc * tables.silahlarGucPara[weapon].hiz;
}

// Searches from the last child back and skips those marked for destruction, since such a child can
// still hang under the anchor. Null means a bad slot, a missing anchor or no standing floor.
engine::GameObject* FloorOn(ShopMenager& shop, int slot) {
    if (slot < 0 || slot >= static_cast<int>(shop.kat_ekleme_noktasi.size())) return nullptr;
    engine::GameObject* anchor = shop.kat_ekleme_noktasi[slot].get();
    if (!anchor) return nullptr;
    engine::Transform* t = anchor->transform();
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

// The two sums are multiplied, so strengths 100 and 50 with damages 10 and 0 score 150 * 10 =
// 1500. A tower without any weapon scores 0 however strong it is.
double CampaignShopper::Score(const PlayerModel& tower, const ShopTables& tables) {
    double strength = 0, damage = 0;
    for (int i = 0; i < tower.KatSayisi && i < PlayerModel::kSlots; ++i) {
        if (tower.Katlar[i] == -1) continue;
        strength += Strength(tables, tower.Katlar[i]);
        damage += DamagePerSecond(tables, tower.Silahlar[i]);
    }
    return strength * damage;
}

std::optional<CampaignShopper::Step> CampaignShopper::BestStep(const PlayerModel& tower,
                                                               const ShopTables& tables, float coins) {
    const double now = Score(tower, tables);
    std::optional<Step> best;
    auto consider = [&](Step step, const PlayerModel& after) {
        if (step.price > coins) return;
        step.gain = Score(after, tables) - now;
        if (step.gain <= 0) return;
        // A gain of 300 for 100 coins is worth 3 and beats a gain of 400 for 200, worth 2. Prices
        // below 1 count as 1, which rules out a division by zero. On a tie the step found first
        // stays.
        const double value = step.gain / std::max(step.price, 1.0f);
        if (!best || value > best->gain / std::max(best->price, 1.0f)) best = step;
    };
    if (tower.KatSayisi >= 0 && tower.KatSayisi < PlayerModel::kSlots)
        if (auto price = tables.AddFloorPrice(tower.KatSayisi)) {
            PlayerModel after = tower;
            after.Katlar[after.KatSayisi] = 0;
            after.Silahlar[after.KatSayisi] = -1;
            after.KatSayisi += 1;
            // A new floor comes without a weapon: it is valued with the cheapest one it will carry next.
            after.Silahlar[after.KatSayisi - 1] = 0;
            auto weapon = tables.WeaponPrice(0);
            Step step{Step::Kind::AddFloor, tower.KatSayisi, 0, *price};
            // Both prices must fit the balance although the step carries the floor's price alone:
            // with a floor at 100 and a weapon at 50, 120 coins are not enough for the step to be
            // considered.
            if (weapon && *price + *weapon <= coins) consider(step, after);
        }
    for (int slot = 0; slot < tower.KatSayisi && slot < PlayerModel::kSlots; ++slot) {
        if (tower.Katlar[slot] == -1) continue;
        const int next = tower.Katlar[slot] + 1;
        // The next type must have a price and also a row in the table, so a floor of the highest
        // type gets no upgrade step.
        if (auto price = tables.UpgradePrice(next); price && next < tables.FloorTypeCount()) {
            PlayerModel after = tower;
            after.Katlar[slot] = next;
            consider({Step::Kind::Upgrade, slot, next, *price}, after);
        }
        // Weaker weapons are tried too, but they cannot raise the score, so consider drops them.
        for (int weapon = 0; weapon < tables.WeaponCount(); ++weapon) {
            if (weapon == tower.Silahlar[slot]) continue;
            auto price = tables.WeaponPrice(weapon);
            if (!price) continue;
            PlayerModel after = tower;
            after.Silahlar[slot] = weapon;
            consider({Step::Kind::Weapon, slot, weapon, *price}, after);
        }
    }
    return best;
}

// Success is judged by comparing the tower before and after, which catches a purchase the shop did
// not carry out.
bool CampaignShopper::Apply(ShopMenager& shop, const Step& step) {
    const PlayerModel before = shop.pm;
    switch (step.kind) {
        case Step::Kind::AddFloor:
            shop.KatEkle();
            break;
        case Step::Kind::Upgrade:
            // KatYukselt takes no slot, so the floor is selected first.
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

std::vector<std::string> CampaignShopper::Visit(ShopMenager& shop, const Stocks& wanted) {
    std::vector<std::string> bought;
    for (int bonus = 0; bonus < ShopTables::kBonusCount; ++bonus) {
        if (wanted[bonus] <= 0) continue;
        shop.BonuslarMiniBtn(bonus);
        while (Preferences::GetFloat(kStockKeys[bonus]) < kBonusStock) {
            const float before = Preferences::GetFloat(PrefKeys::para);
            shop.BonusEkle();
            shop.CloseInfoPanels();
            // A balance that did not drop means nothing was bought. Without this exit the stock
            // would stay below the limit and the loop would not end.
            if (Preferences::GetFloat(PrefKeys::para) >= before) break;  // not affordable
            bought.push_back(kBonusNames[bonus]);
        }
    }
    while (auto step = BestStep(shop.pm, shop.tables, Preferences::GetFloat(PrefKeys::para))) {
        // An unchanged tower and balance would yield the same best step again, so a failed step
        // has to end the visit.
        if (!Apply(shop, *step)) break;
        switch (step->kind) {
            case Step::Kind::AddFloor:
                bought.push_back("floor");
                break;
            case Step::Kind::Upgrade:
                bought.push_back("upgrade " + std::to_string(step->slot) + "->" + std::to_string(step->id));
                break;
            case Step::Kind::Weapon:
                bought.push_back("weapon " + std::to_string(step->slot) + "->" + std::to_string(step->id));
                break;
        }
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
