#pragma once
#include "battle/WeaponKind.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// What the weapons of both sides share: the barrel's turn towards the target, the fire animation,
// and the shot itself. Layout: weapon -> child 0 barrel -> child 0 muzzle.
class WeaponBase : public engine::Component {
  public:
    WeaponBase(std::string component, Side side);

    // Seconds between shots.
    float AtisSaniyesi = 1;
    engine::Ref<engine::GameObject> GovdeAnimasyonu;
    engine::Ref<engine::GameObject> MermiAnimasyonu;
    // The current target floor.
    engine::Ref<engine::GameObject> SecilenKule;
    engine::Ref<engine::GameObject> silah;
    float detatimeKontrolu = 0;
    float time = 0;

    // The kind's values, read from its prefab.
    WeaponKind kindValues;
    const WeaponKind& kind() const { return kindValues; }

    // Fires one projectile of `mermi` at the target from the muzzle; the second argument is not used.
    void Ates(const engine::Prefab& mermi, engine::GameObject* ates_eden_Kule);
    // Turns `donecekNesne` to face `donulecekNesne`.
    static void Don(engine::Transform* donulecekNesne, engine::GameObject* donecekNesne);
    // Turns the muzzle flash towards the target raised by the kind's flash offset.
    void DonNamluEfegi(engine::Transform* donulecekNesne, engine::GameObject* donecekNesne);

    // A target that is gone (or going) reads as none.
    engine::GameObject* Target() const;

  protected:
    // The aim step of the physics step: turn the barrel, and fire when `mayFire` and the interval is over.
    void AimAndFire(bool mayFire);
    void PlayFireAnimation();
    engine::Transform* Muzzle() const;

  private:
    static void FaceTowards(engine::GameObject* object, engine::Vector3 point);
};
