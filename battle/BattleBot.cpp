#include "battle/BattleBot.h"

#include <vector>

#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/PlayerWeapon.h"
#include "battle/dusman_kat_deneme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"

using engine::GameObject;
using engine::ScriptedInput;

namespace {
GameObject* FloorOn(const engine::Ref<GameObject>& anchor) {
    GameObject* a = anchor.get();
    if (!a || a->IsDestroying() || a->transform()->childCount() == 0) return nullptr;
    GameObject* floor = a->transform()->GetChild(0)->gameObject();
    return floor->IsDestroying() ? nullptr : floor;
}
PlayerWeapon* WeaponOn(GameObject* floor) {
    if (!floor || floor->transform()->childCount() == 0) return nullptr;
    engine::Transform* mount = floor->transform()->GetChild(0);
    return mount->childCount() > 0 ? mount->GetChild(0)->gameObject()->GetComponent<PlayerWeapon>() : nullptr;
}
engine::Vector2 At(GameObject* go) {
    engine::Vector3 p = go->transform()->position();
    return {p.x, p.y};
}
}  // namespace

void BattleBot::Update() {
    sinceThink_ += engine::Time::deltaTime();
    if (sinceThink_ < thinkInterval) return;
    sinceThink_ = 0;
    Think();
}

void BattleBot::Think() {
    GameMenager* gm = GameMenager::Find();
    if (!gm || !gm->katlarDuzenlendi || gm->oyunBitti || !GameManagerButons::isPause || !ScriptedInput::Idle()) return;

    // Focus fire on the weakest enemy floor still standing.
    GameObject* target = nullptr;
    float weakest = 0;
    for (const auto& anchor : gm->dusman_kat_ekleme_noktasi) {
        GameObject* floor = FloorOn(anchor);
        auto* f = floor ? floor->GetComponent<dusman_kat_deneme>() : nullptr;
        if (f && (!target || f->live_strong < weakest)) {
            target = floor;
            weakest = f->live_strong;
        }
    }
    if (!target) return;

    std::vector<GameObject*> idle;
    for (const auto& anchor : gm->kat_ekleme_noktasi) {
        GameObject* floor = FloorOn(anchor);
        PlayerWeapon* weapon = WeaponOn(floor);
        if (weapon && !weapon->Target()) idle.push_back(floor);
        else if (weapon && weapon->buKuleSecildimi) idle.push_back(nullptr);  // selected already: tap the enemy
    }
    if (idle.empty()) return;
    for (GameObject* floor : idle)
        if (floor && !WeaponOn(floor)->buKuleSecildimi) ScriptedInput::TapWorld(At(floor));
    ScriptedInput::TapWorld(At(target));
}
