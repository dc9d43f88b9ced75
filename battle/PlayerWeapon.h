#pragma once
#include <string>
#include <utility>

#include "battle/WeaponBase.h"
#include "engine/physics/RaycastHit2D.h"

// A weapon of the player's tower. The player taps (or slides over) own floors to select their
// weapons, then taps an enemy floor: every selected weapon takes it as target and fires at it every
// `AtisSaniyesi` until it falls. Each weapon reads the taps itself.
class PlayerWeapon : public WeaponBase {
  public:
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
    void ApplyBonus(int bonus);
    void SetHighlight(bool on);
};
