#pragma once
#include <string>
#include <utility>

#include "battle/WeaponBase.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class SpriteRenderer;
}

// A weapon of the player's tower. The player taps (or slides over) own floors to select their
// weapons, then taps an enemy floor: every selected weapon takes it as target and fires at it every
// `AtisSaniyesi` until it falls. Each weapon reads the taps itself.
class PlayerWeapon : public WeaponBase {
  public:
    // How long the highlight of a floor takes to fade when a tap on nothing drops the selection.
    static constexpr float kSecimSonmeSaniye = 0.3f;

    explicit PlayerWeapon(std::string component) : WeaponBase(std::move(component), Side::Player) {}

    bool buKuleSecildimi = false;
    engine::Ref<engine::GameObject> aktifresmi;
    engine::RaycastHit2D hit;

    void Update() override;
    void FixedUpdate() override;

    void RaykestBul();
    void KulelerTiklandi();
    void ParmakDolasiyor();
    void HedefKulereTiklandimi();
    void DusmaniSec(engine::GameObject* go);
    void ArkaPlanAktif();
    void ArkaPlanPasif();

    // The own floor this weapon stands on (the parent of its mount).
    engine::GameObject* Floor() const;

  private:
    void Select();
    void Deselect();
    // A tap on nothing drops the selection: the highlight fades out, and the battle plays a short sound,
    // so the player sees that the weapons wait for a new pick.
    void DeselectVisibly();
    engine::Coroutine FadeHighlight(engine::SpriteRenderer* sprite, float alpha);
    void StopFade();
    engine::CoroutineId fadeId_ = 0;
    engine::SpriteRenderer* fading_ = nullptr;
    float fadingAlpha_ = 1;
    void ApplyBonus(int bonus);
    void SetHighlight(bool on);
};
