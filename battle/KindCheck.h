#pragma once
#include "engine/core/ContentError.h"

// The --check-content check of the weapon and projectile kinds as a whole: the catalog's problems; every
// weapon's projectile, muzzle flash and every projectile's hit effect naming a prefab that exists (a
// weapon's projectile one of its own side); a lobbed projectile's flight time.
class KindCheck {
  public:
    static void Run(engine::ContentErrors& errors);
};
