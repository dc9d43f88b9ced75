#pragma once
#include <string>

#include "engine/core/Vector2.h"

// Which tower a projectile belongs to: player shots hit enemy floors ("Dusman"), enemy shots player
// floors ("Ben").
enum class Side { Player, Enemy };

// The values of one projectile kind, set by the kind's prefab (the kinds are those of KindCatalog); every
// kind shares the behaviour of Projectile.
struct ProjectileKind {
    std::string component;
    Side side = Side::Player;
    bool lobbed = false;
    float fixedSpeed = 0;     // straight kinds flying at a fixed speed instead of `faster`; 0 for none
    float lifetime = 5;       // seconds until a shot that hit nothing removes itself
    std::string launchSound;  // "": silent launch
    std::string hitEffect;
    engine::Vector2 hitSpread;  // hit effect placed within ± these of the floor
    bool exactHit = false;      // hit effect placed at the floor's position exactly
    bool shakes = false;
};
