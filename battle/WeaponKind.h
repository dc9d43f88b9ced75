#pragma once
#include <string>

#include "battle/ProjectileKind.h"

// The values of one weapon kind, set by the kind's prefab (the kinds are those of KindCatalog); every
// kind of a side shares one behaviour.
struct WeaponKind {
    std::string component;
    Side side = Side::Player;
    std::string projectile;           // resource fired
    std::string bodyTrigger;          // fire animation trigger on the body; "" for none
    bool alsoProjectileAnim = false;  // the same trigger also on MermiAnimasyonu
    float aimRaise = 0;               // the barrel aims this far above the target
    std::string muzzleFlash;          // "" for none
    float flashRaise = 0;             // the flash turns towards the target raised by this much
    bool flashOnMuzzle = false;       // the flash becomes a child of the muzzle (else it stays in the world)
};
