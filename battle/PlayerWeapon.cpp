/*
 * Reads taps for one weapon of the player's tower, keeps its selected state and the highlight of
 * its floor, and stores the enemy floor it is to fire at. Each weapon casts its own ray into hit,
 * and the tap steps then compare that result with the weapon's own floor or with the enemy tag, so
 * RaykestBul has to run before them. Aiming and firing happen in the physics step, independent of
 * the selection, which matters only while a target is being picked.
 */
#include "battle/PlayerWeapon.h"

#include "battle/BattleAnim.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/kat_deneme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using engine::Input;
using engine::TouchPhase;

void PlayerWeapon::Update() {
    // Outside a battle (the shop shows the tower) the taps belong to the scene's own manager.
    if (!GameManagerButons::isPause || !GameMenager::Find()) return;
    // Mouse clicks are read by the kind BenSilah0 alone; the touch branch below serves every kind.
    if (kind().component == std::string_view("BenSilah0") && Input::GetMouseButtonDown(0)) {
        RaykestBul();
        KulelerTiklandi();
        HedefKulereTiklandimi();
    }
    if (Input::touchCount() > 0) {
        engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            RaykestBul();
            KulelerTiklandi();
            HedefKulereTiklandimi();
        } else if (touch.phase == TouchPhase::Moved) {
            RaykestBul();
            ParmakDolasiyor();
            HedefKulereTiklandimi();
        }
    }
}

void PlayerWeapon::FixedUpdate() {
    AimAndFire(true);
    float dt = engine::Time::deltaTime();
    time += dt;
    detatimeKontrolu += dt;
}

void PlayerWeapon::RaykestBul() {
    engine::Vector3 world = engine::Camera::MainScreenToWorld(Input::mousePosition());
    // A ray of zero length is a point test: it finds what lies directly under the finger.
    hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, 0);
}

engine::GameObject* PlayerWeapon::Floor() const {
    engine::Transform* mount = transform()->parent();
    engine::Transform* floor = mount ? mount->parent() : nullptr;
    return floor ? floor->gameObject() : nullptr;
}

// Handles a tap for this weapon's own floor. A tap on some other object returns without touching
// the selection, which lets several floors stay selected together and keeps them selected for the
// enemy tap that follows.
void PlayerWeapon::KulelerTiklandi() {
    engine::GameObject* hitObject = hit.gameObject();
    if (!hitObject) {
        if (buKuleSecildimi)
            DeselectVisibly();
        else
            Deselect();
        return;
    }
    if (hitObject != Floor()) return;
    if (buKuleSecildimi) {
        Deselect();
        return;
    }
    GameMenager* gm = GameMenager::Find();
    int bonus = gm ? gm->selectedBonusIndex : -1;
    // Bonuses 0 and 1 act on an own floor. With 2 or 3 chosen the tap neither selects the floor
    // nor spends the bonus.
    if (bonus == -1)
        Select();
    else if (bonus == 0 || bonus == 1)
        ApplyBonus(bonus);
}

void PlayerWeapon::ApplyBonus(int bonus) {
    GameMenager* gm = GameMenager::Find();
    engine::GameObject* floor = Floor();
    if (!gm || !floor) return;
    engine::Prefab effect = engine::Resources::Load(bonus == 1 ? "efekler/iylestir" : "efekler/koruma");
    if (effect)
        engine::Object::Instantiate(effect, floor->transform()->position(), engine::Quaternion::identity(),
                                    floor->transform());
    gm->TimerBgTemizle();
    gm->TimerlerBaslat();
    if (bonus == 1)
        if (auto* kat = floor->GetComponent<kat_deneme>()) kat->IlestirIksir(0);
    // Back to no bonus, so the next tap on an own floor selects it again instead of spending
    // another one.
    gm->selectedBonusIndex = -1;
    gm->StokAzalt(bonus);
    gm->PlayBounusMusic();
}

void PlayerWeapon::ParmakDolasiyor() {
    engine::GameObject* hitObject = hit.gameObject();
    // Sliding only ever selects. Move events repeat while the finger is over the same floor, so a
    // toggle here would flip the selection back and forth.
    if (hitObject && hitObject == Floor()) Select();
}

void PlayerWeapon::HedefKulereTiklandimi() {
    engine::GameObject* enemy = hit.gameObject();
    if (!enemy || !enemy->CompareTag("Dusman") || !buKuleSecildimi) return;
    engine::GameObject* current = Target();
    // Tapping the present target keeps it and just drops the selection. Changing to another target
    // leaves the time count running; only a weapon without a target starts again from 0.
    if (current && current == enemy) {
        Deselect();
    } else if (current) {
        DusmaniSec(enemy);
    } else {
        time = 0;
        DusmaniSec(enemy);
    }
    engine::Transform* marker =
        enemy->transform()->childCount() > 1 ? enemy->transform()->GetChild(1) : nullptr;
    // The marker is the enemy floor's second child; a floor with fewer children gets no animation.
    if (marker) BattleAnim::Trigger(marker->gameObject(), "basla");
}

void PlayerWeapon::DusmaniSec(engine::GameObject* go) {
    // The target outlives the selection: the weapon keeps it after Deselect, and needs a new pick
    // before it accepts another one.
    SecilenKule = go;
    Deselect();
}

void PlayerWeapon::Select() {
    // A fade left running would switch the highlight off at its end although the weapon is
    // selected again.
    StopFade();
    buKuleSecildimi = true;
    ArkaPlanAktif();
}

void PlayerWeapon::DeselectVisibly() {
    // The selection ends at once; only the picture lingers, so an enemy tap during the fade gives
    // this weapon no target.
    buKuleSecildimi = false;
    engine::GameObject* floor = Floor();
    engine::Transform* bg = floor ? floor->transform()->Find("ana_aktif_bg") : nullptr;
    auto* sprite = bg ? bg->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (GameMenager* gm = GameMenager::Find()) gm->SecimIptalSesi();
    if (!sprite || !sprite->enabled()) return;
    StopFade();
    fading_ = sprite;
    // Read after StopFade, which puts back the full alpha of an interrupted fade; a half-faded
    // value would otherwise become the new normal.
    fadingAlpha_ = sprite->color.a;
    fadeId_ = StartCoroutine(FadeHighlight(sprite, fadingAlpha_));
}

engine::Coroutine PlayerWeapon::FadeHighlight(engine::SpriteRenderer* sprite, float alpha) {
    for (float t = 0; t < kSecimSonmeSaniye; t += engine::Time::deltaTime()) {
        // Linear fade: at t = 0.15 of 0.3 seconds half of the starting alpha is left.
        sprite->color.a = alpha * (1 - t / kSecimSonmeSaniye);
        co_await engine::NextFrame();
    }
    // Alpha is restored before hiding, because SetHighlight only switches the sprite on and would
    // otherwise show it almost transparent.
    sprite->color.a = alpha;
    sprite->SetEnabled(false);
    fading_ = nullptr;
    fadeId_ = 0;
}

// Restores the alpha but leaves the sprite enabled; the caller decides whether it stays visible.
// Does nothing when no fade is running.
void PlayerWeapon::StopFade() {
    if (!fading_) return;
    StopCoroutine(fadeId_);
    fading_->color.a = fadingAlpha_;
    fading_ = nullptr;
    fadeId_ = 0;
}

void PlayerWeapon::Deselect() {
    StopFade();
    buKuleSecildimi = false;
    ArkaPlanPasif();
}

void PlayerWeapon::ArkaPlanAktif() {
    SetHighlight(true);
}
void PlayerWeapon::ArkaPlanPasif() {
    SetHighlight(false);
}

void PlayerWeapon::SetHighlight(bool on) {
    engine::GameObject* floor = Floor();
    engine::Transform* bg = floor ? floor->transform()->Find("ana_aktif_bg") : nullptr;
    // Looked up afresh on each call, and null when the weapon has no floor or the floor has no
    // such child.
    aktifresmi = bg ? bg->gameObject() : nullptr;
    if (!bg) return;
    if (auto* sprite = bg->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(on);
}
