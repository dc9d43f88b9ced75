#pragma once
#include <string_view>

#include "battle/ProjectileKind.h"

// The fixed values of one weapon kind; every kind of a side shares one behaviour.
struct WeaponKind {
    const char* component;
    Side side;
    const char* projectile;    // resource fired
    const char* bodyTrigger;   // fire animation trigger on the body; nullptr for none
    bool alsoProjectileAnim;   // the same trigger also on MermiAnimasyonu
    float aimRaise;            // the barrel aims this far above the target
    const char* muzzleFlash;   // nullptr for none
    float flashRaise;          // the flash turns towards the target raised by this much
    bool flashOnMuzzle;        // the flash becomes a child of the muzzle (else it stays in the world)

    static const WeaponKind* Find(std::string_view component);
    static const WeaponKind* All(int& count);
};
