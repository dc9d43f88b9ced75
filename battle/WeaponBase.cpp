/*
 * Turns a weapon's barrel towards its target floor and, once the firing interval is over, spawns a
 * projectile and an optional muzzle flash. AimAndFire drives this: it takes the live target, eases
 * the barrel round, then plays the animation and calls Ates, which places the new objects at the
 * muzzle and turns them. The timers detatimeKontrolu and time gate aiming and firing; the code
 * here resets them but does not advance them. Angles are taken in the x-y plane and applied about
 * z.
 */
#include "battle/WeaponBase.h"

#include <cmath>
#include <utility>

#include "battle/BattleAnim.h"
#include "battle/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Normalised linear interpolation along the shorter way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = engine::Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; a negative dot means the blend would go
    // the long way round, so b's sign is flipped first.
    if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}
// Degrees counted from +x: from (0,0), the point (1,1) gives 45 and (-1,0) gives 180.
float AngleTo(Vector3 from, Vector3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;
}
}  // namespace

WeaponBase::WeaponBase(std::string component, Side side) {
    kindValues.component = std::move(component);
    kindValues.side = side;
}

engine::GameObject* WeaponBase::Target() const {
    engine::GameObject* t = SecilenKule.get();
    return t && !t->IsDestroying() ? t : nullptr;
}

engine::Transform* WeaponBase::Muzzle() const {
    engine::Transform* barrel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    // A weapon without children fires from its own position, and a barrel without children serves
    // as the muzzle itself.
    if (!barrel) return transform();
    return barrel->childCount() > 0 ? barrel->GetChild(0) : barrel;
}

void WeaponBase::AimAndFire(bool mayFire) {
    engine::GameObject* target = Target();
    if (!target || static_cast<double>(detatimeKontrolu) <= 0.05) return;
    engine::Transform* barrel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    silah = barrel ? barrel->gameObject() : nullptr;
    if (barrel) {
        Vector3 aim = target->transform()->position() + Vector3{0, kind().aimRaise, 0};
        Quaternion desired = Quaternion::Euler(0, 0, AngleTo(barrel->position(), aim));
        // The share turned per step is deltaTime * 40: a step of 0.02 s covers 0.8 of the way, and
        // from 0.025 s on Nlerp clamps it to 1, so the barrel snaps to the target.
        barrel->SetRotation(Nlerp(barrel->rotation(), desired, engine::Time::deltaTime() * 40));
    }
    detatimeKontrolu = 0;
    if (mayFire && time >= AtisSaniyesi) {
        // Reset before the load, so a projectile that fails to load still uses up the interval and
        // plays the animation.
        time = 0;
        PlayFireAnimation();
        engine::Prefab mermi = engine::Resources::Load(kind().projectile);
        if (mermi) Ates(mermi, target);
    }
}

void WeaponBase::PlayFireAnimation() {
    if (kind().bodyTrigger.empty()) return;
    BattleAnim::Trigger(GovdeAnimasyonu.get(), kind().bodyTrigger);
    if (kind().alsoProjectileAnim) BattleAnim::Trigger(MermiAnimasyonu.get(), kind().bodyTrigger);
}

void WeaponBase::Ates(const engine::Prefab& mermi, engine::GameObject*) {
    engine::GameObject* target = Target();
    engine::Transform* muzzle = Muzzle();
    Vector3 at = muzzle->position();
    engine::GameObject* shot = engine::Object::Instantiate(mermi, at, Quaternion::identity());
    if (!shot) return;
    if (auto* projectile = shot->GetComponent<Projectile>()) projectile->hedef = target;
    // The shot faces the target's own position; aimRaise affects the barrel alone, and flashRaise
    // the flash alone.
    if (target) Don(target->transform(), shot);
    if (kind().muzzleFlash.empty()) return;
    engine::Prefab flashPrefab = engine::Resources::Load(kind().muzzleFlash);
    if (!flashPrefab) return;
    engine::GameObject* flash = engine::Object::Instantiate(flashPrefab, at, Quaternion::identity());
    if (!flash) return;
    if (target) DonNamluEfegi(target->transform(), flash);
    if (kind().flashOnMuzzle) flash->transform()->SetParent(muzzle, true);
}

void WeaponBase::FaceTowards(engine::GameObject* object, Vector3 point) {
    if (!object) return;
    object->transform()->SetRotation(
        Quaternion::Euler(0, 0, AngleTo(object->transform()->position(), point)));
}

void WeaponBase::Don(engine::Transform* donulecekNesne, engine::GameObject* donecekNesne) {
    if (!donulecekNesne) return;
    FaceTowards(donecekNesne, donulecekNesne->position());
}

void WeaponBase::DonNamluEfegi(engine::Transform* donulecekNesne, engine::GameObject* donecekNesne) {
    if (!donulecekNesne) return;
    FaceTowards(donecekNesne, donulecekNesne->position() + Vector3{0, kind().flashRaise, 0});
}
