/*
 * Sets up the whole popup in Start: label, removal after two seconds, two tweens of `spead`
 * seconds and the payment.
 */
#include "battle/KulePuan.h"

#include "battle/GameMenager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "meta/FloatText.h"

using engine::tween::Ease;
using engine::tween::Tweens;

void KulePuan::Start() {
    if (auto* text = GetComponentInChildren<engine::TextMesh>()) text->text = FloatText(puan);
    engine::Object::Destroy(gameObject(), 2.0f);
    engine::Vector3 p = transform()->position();
    Tweens::Move(transform(), {p.x + 1.5f, p.y + 1, p.z}, spead)->SetEase(Ease::InSine);
    Tweens::Scale(transform(), {0.0001f, 0.0001f, 0.0001f}, spead)->SetEase(Ease::InQuint);
    // Paid at once, not when the popup vanishes; without a GameMenager nothing is paid.
    if (GameMenager* gm = GameMenager::Find()) gm->CoinSay(puan);
}
