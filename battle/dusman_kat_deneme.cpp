/*
 * Pays for a destroyed enemy floor by spawning a popup near it and handing that popup the coin
 * amount.
 */
#include "battle/dusman_kat_deneme.h"

#include <cmath>

#include "battle/KulePuan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

float dusman_kat_deneme::PuanFor(float fullStrength) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(fullStrength) / 10.0));
}

void dusman_kat_deneme::OnDestroyedFloor() {
    engine::Prefab popup = engine::Resources::Load("kulepuan");
    if (!popup) return;
    engine::Vector3 p = transform()->position();
    float dx = engine::Random::Range(-0.4f, 0.4f);
    float dy = engine::Random::Range(-0.2f, 0.2f);
    engine::GameObject* go =
        engine::Object::Instantiate(popup, {p.x + dx, p.y + dy, 0}, engine::Quaternion::identity());
    // The amount comes from the full strength, not from what was left; a popup without KulePuan
    // still appears.
    if (auto* puan = go ? go->GetComponent<KulePuan>() : nullptr) puan->puan = PuanFor(live_strong_total);
}
