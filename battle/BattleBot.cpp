/*
 * Plays the battle by queuing taps in ScriptedInput, never by changing floors or weapons directly.
 * Update paces the looks, and Think decides at each one whether to clear a leftover selection,
 * spend one bonus or aim the idle weapons. A look queues at most one of these, and the next waits
 * until the queue is idle, so decisions rest on the battle as it stands after the earlier taps.
 * The free functions at the top read the scene through fixed child positions: anchor, floor,
 * mount, weapon.
 */
#include "battle/BattleBot.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeapon.h"
#include "battle/FloorBase.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/KorumaEfekti.h"
#include "battle/PlayerWeapon.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "engine/core/ContentCaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/UIRect.h"

using engine::GameObject;
using engine::ScriptedInput;

namespace {
// The floor is the anchor's first child. One that is being destroyed counts as already gone, so no
// tap goes to a falling floor.
GameObject* FloorOn(const engine::Ref<GameObject>& anchor) {
    GameObject* a = anchor.get();
    if (!a || a->IsDestroying() || a->transform()->childCount() == 0) return nullptr;
    GameObject* floor = a->transform()->GetChild(0)->gameObject();
    return floor->IsDestroying() ? nullptr : floor;
}
// The weapon sits on the first child of the floor's own first child, the mount. A null floor is
// accepted, so the result of FloorOn can be passed straight in.
template <class W>
W* WeaponOn(GameObject* floor) {
    if (!floor || floor->transform()->childCount() == 0) return nullptr;
    engine::Transform* mount = floor->transform()->GetChild(0);
    return mount->childCount() > 0 ? mount->GetChild(0)->gameObject()->GetComponent<W>() : nullptr;
}
engine::Vector2 At(GameObject* go) {
    engine::Vector3 p = go->transform()->position();
    return {p.x, p.y};
}

// The damage of one shot of a weapon kind, read from its projectile resource (0 when unknown).
float ShotPower(const WeaponKind& kind) {
    static std::map<std::string, float> cache;
    static const bool owned = (engine::ContentCaches::Own([] { cache.clear(); }), true);
    (void)owned;
    // The entry goes in as 0 before the resource is loaded, so a projectile that cannot be read is
    // remembered too and not loaded again at each look.
    auto [it, fresh] = cache.try_emplace(kind.projectile, 0.0f);
    if (!fresh) return it->second;
    engine::Prefab prefab = engine::Resources::Load(kind.projectile);
    const nlohmann::json* node = prefab ? prefab.source()->node : nullptr;
    // When several components carry a power, the last readable one wins.
    if (node && node->contains("components"))
        for (const auto& c : (*node)["components"])
            if (c.is_object() && c.contains("power"))
                it->second = engine::JsonNumber::Read<float>(c["power"]).value_or(it->second);
    return it->second;
}
float DamagePerSecond(const EnemyWeapon& w) {
    // A power of 30 with 1.5 seconds between shots gives 20 per second. An interval of zero or
    // less would break the division, so the plain power stands in.
    return w.AtisSaniyesi > 0 ? ShotPower(w.kind()) / w.AtisSaniyesi : ShotPower(w.kind());
}
bool Shielded(GameObject* floor) {
    for (int i = 0; i < floor->transform()->childCount(); ++i) {
        GameObject* child = floor->transform()->GetChild(i)->gameObject();
        if (!child->IsDestroying() && child->GetComponent<KorumaEfekti>()) return true;
    }
    return false;
}
// A bonus button is ready when its stock is above 0 and its countdown overlay (child 2) is hidden.
bool Ready(GameMenager& gm, int bonus) {
    // The order fixes the bonus numbers used throughout: 0 shield, 1 potion, 2 freeze, 3 bomb.
    // TapButton keeps the same order.
    GameObject* panels[] = {gm.kalkanPanel.get(), gm.iksirPanel.get(), gm.dondurmaPanel.get(),
                            gm.bombaPanel.get()};
    GameObject* panel = panels[bonus];
    if (!panel || !(engine::Preferences::GetFloat(GameMenager::BonusKey(bonus)) > 0)) return false;
    return panel->transform()->childCount() < 3 ||
           !panel->transform()->GetChild(2)->gameObject()->activeSelf();
}
void TapButton(GameMenager& gm, int bonus) {
    GameObject* panels[] = {gm.kalkanPanel.get(), gm.iksirPanel.get(), gm.dondurmaPanel.get(),
                            gm.bombaPanel.get()};
    auto* rect = panels[bonus]->GetComponent<engine::UIRect>();
    if (!rect) return;
    engine::DrawRect r = rect->WorldRect();
    engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // The button's centre is in design units, so it is mapped through the letterbox with the
    // current screen size before the tap.
    ScriptedInput::TapScreen(engine::Letterbox::DesignToScreen(
        centre, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
}
}  // namespace

void BattleBot::Update() {
    sinceThink_ += engine::Time::deltaTime();
    if (sinceThink_ < thinkInterval) return;
    // The surplus is dropped, so a long frame causes one look and not several. With frames of 0.15
    // s and an interval of 0.2, the second frame looks at 0.30 and counting restarts from 0.
    sinceThink_ = 0;
    Think();
}

void BattleBot::Think() {
    GameMenager* gm = GameMenager::Find();
    // Whatever the name suggests, the bot acts only while isPause is true.
    if (!gm || !gm->katlarDuzenlendi || gm->oyunBitti || !GameManagerButons::isPause ||
        !ScriptedInput::Idle())
        return;
    if (gm->selectedBonusIndex >= 0) {
        // A selection left over (its floor fell before the tap): tapping the button again clears it.
        TapButton(*gm, gm->selectedBonusIndex);
        return;
    }
    // Bonuses come before aiming, because a weapon picked by Aim would block them in
    // StandingFloors.
    if (bonuses == Bonuses::Planned && UseBonus(*gm)) return;
    if (bonuses == Bonuses::Casual && UseBonusCasually(*gm)) return;
    Aim(*gm);
}

// Appends in slot order without clearing the lists, and may leave them partly filled when it
// answers false, so callers pass empty ones and drop them on false.
bool BattleBot::StandingFloors(GameMenager& gm, std::vector<GameObject*>& own,
                               std::vector<GameObject*>& enemy) {
    // Bonus taps on own floors would deselect weapons picked for aiming; wait until none is picked.
    for (const auto& anchor : gm.kat_ekleme_noktasi) {
        GameObject* floor = FloorOn(anchor);
        if (!floor) continue;
        if (auto* w = WeaponOn<PlayerWeapon>(floor); w && w->buKuleSecildimi) return false;
        own.push_back(floor);
    }
    for (const auto& anchor : gm.dusman_kat_ekleme_noktasi)
        if (GameObject* floor = FloorOn(anchor)) enemy.push_back(floor);
    return !own.empty() && !enemy.empty();
}

bool BattleBot::UseBonusCasually(GameMenager& gm) {
    // Five looks a second at a chance of 0.025 make about one try in 8 seconds.
    if (engine::Random::value() >= casualChance) return false;
    std::vector<GameObject*> own, enemy;
    if (!StandingFloors(gm, own, enemy)) return false;
    std::vector<int> ready;
    for (int bonus = 0; bonus < 4; ++bonus)
        if (Ready(gm, bonus)) ready.push_back(bonus);
    if (ready.empty()) return false;
    // The size is the exclusive upper bound, so the result is a valid index. The list is known not
    // to be empty here.
    const int bonus = ready[engine::Random::Range(0, static_cast<int>(ready.size()))];
    // Shield and potion go on an own floor, freeze and bomb on an enemy one.
    const std::vector<GameObject*>& floors = bonus <= 1 ? own : enemy;
    TapButton(gm, bonus);
    ScriptedInput::TapWorld(At(floors[engine::Random::Range(0, static_cast<int>(floors.size()))]));
    return true;
}

// Compares shares, not totals: 800 left of 1000 against 500 of 1000 is 0.8 > 0.5 + 0.2, so ahead;
// 650 of 1000 on the enemy side would make it 0.8 > 0.85, so not ahead.
bool BattleBot::Ahead(GameMenager& gm) {
    auto standing = [](const auto& anchors) {
        float strength = 0;
        for (const auto& anchor : anchors)
            if (GameObject* floor = FloorOn(anchor))
                if (auto* f = floor->GetComponent<FloorBase>()) strength += std::max(f->live_strong, 0.0f);
        return strength;
    };
    const float own = standing(gm.kat_ekleme_noktasi), enemy = standing(gm.dusman_kat_ekleme_noktasi);
    // A new instance ID means a new battle, whose strengths at this first look become the
    // baseline.
    if (battle_ != gm.GetInstanceID()) {
        battle_ = gm.GetInstanceID();
        ownStart_ = own;
        enemyStart_ = enemy;
    }
    return ownStart_ > 0 && enemyStart_ > 0 && own / ownStart_ > enemy / enemyStart_ + kAheadMargin;
}

bool BattleBot::UseBonus(GameMenager& gm) {
    std::vector<GameObject*> own, enemy;
    // Asked before the early return below, so the baseline is taken at the first planned look even
    // if no bonus can be used then.
    const bool ahead = Ahead(gm);
    if (!StandingFloors(gm, own, enemy)) return false;

    auto use = [&](int bonus, GameObject* floor) {
        TapButton(gm, bonus);
        ScriptedInput::TapWorld(At(floor));
        return true;
    };

    // The potion is considered even when ahead. The share starts at 0.5, so only floors below half
    // qualify, and the lowest ratio wins: 30 of 100 is chosen over 20 of 50.
    if (Ready(gm, 1)) {
        GameObject* weakest = nullptr;
        float share = 0.5f;
        for (GameObject* floor : own) {
            auto* f = floor->GetComponent<kat_deneme>();
            if (!f || f->live_strong_total <= 0) continue;
            float s = f->live_strong / f->live_strong_total;
            if (s < share) {
                share = s;
                weakest = floor;
            }
        }
        if (weakest) return use(1, weakest);
    }
    if (ahead) return false;

    // The enemy weapons now firing, and what each costs the tower per second.
    std::map<GameObject*, float> underFire;
    EnemyWeapon* worst = nullptr;
    for (GameObject* floor : enemy) {
        auto* w = WeaponOn<EnemyWeapon>(floor);
        if (!w) continue;
        auto* freeze = w->GetComponent<DusmanKuesiniDondurEkKod>();
        // A frozen weapon adds no fire and is no candidate for another freeze.
        if (freeze && freeze->donduruldumu) continue;
        if (GameObject* target = w->Target(); target && w->atesEtsinmi)
            underFire[target] += DamagePerSecond(*w);
        // The worst weapon is picked by its damage rate alone, whether or not it is firing now.
        if (!worst || DamagePerSecond(*w) > DamagePerSecond(*worst)) worst = w;
    }

    if (Ready(gm, 0)) {
        GameObject* hottest = nullptr;
        // Own floors in slot order, so that a tie goes the same way in every run (not by address).
        for (GameObject* floor : own) {
            auto fire = underFire.find(floor);
            if (fire != underFire.end() && !floor->IsDestroying() && !Shielded(floor) &&
                (!hottest || fire->second > underFire[hottest]))
                hottest = floor;
        }
        if (hottest) return use(0, hottest);
    }
    if (Ready(gm, 2) && worst) {
        // Walks from weapon to mount to floor, the reverse of WeaponOn, since the tap goes to the
        // floor.
        engine::Transform* mount = worst->transform()->parent();
        if (GameObject* floor = mount && mount->parent() ? mount->parent()->gameObject() : nullptr)
            return use(2, floor);
    }
    if (Ready(gm, 3)) {
        GameObject* strongest = nullptr;
        // Starting at 0 keeps the bomb off floors with no strength left.
        float most = 0;
        for (GameObject* floor : enemy) {
            auto* f = floor->GetComponent<dusman_kat_deneme>();
            if (f && f->live_strong > most) {
                most = f->live_strong;
                strongest = floor;
            }
        }
        if (strongest) return use(3, strongest);
    }
    return false;
}

void BattleBot::Aim(GameMenager& gm) {
    // Focus fire on the weakest enemy floor still standing.
    GameObject* target = nullptr;
    float weakest = 0;
    for (const auto& anchor : gm.dusman_kat_ekleme_noktasi) {
        GameObject* floor = FloorOn(anchor);
        auto* f = floor ? floor->GetComponent<dusman_kat_deneme>() : nullptr;
        // The first floor found is taken whatever its strength; after that only a strictly weaker
        // one replaces it, so ties stay with the earlier slot.
        if (f && (!target || f->live_strong < weakest)) {
            target = floor;
            weakest = f->live_strong;
        }
    }
    if (!target) return;

    std::vector<GameObject*> idle;
    for (const auto& anchor : gm.kat_ekleme_noktasi) {
        GameObject* floor = FloorOn(anchor);
        // Three cases: a weapon without a target is listed by its floor, a selected one that has a
        // target adds a null entry, and an unselected one with a target is left to its work.
        PlayerWeapon* weapon = WeaponOn<PlayerWeapon>(floor);
        if (weapon && !weapon->Target())
            idle.push_back(floor);
        else if (weapon && weapon->buKuleSecildimi)
            idle.push_back(nullptr);  // selected already: tap the enemy
    }
    if (idle.empty()) return;
    // Selected weapons are skipped, as a second tap would deselect them. Null entries serve only
    // to keep the list from being empty, so that the enemy tap below still happens.
    for (GameObject* floor : idle)
        if (floor && !WeaponOn<PlayerWeapon>(floor)->buKuleSecildimi) ScriptedInput::TapWorld(At(floor));
    // Goes last, since the weapons must be selected before the enemy floor is tapped.
    ScriptedInput::TapWorld(At(target));
}
