#pragma once
#include <string_view>

// Which tower a projectile belongs to: player shots hit enemy floors ("Dusman"), enemy shots player
// floors ("Ben").
enum class Side { Player, Enemy };

// The fixed values of one projectile kind; every kind shares the behaviour of Projectile.
struct ProjectileKind {
    const char* component;
    const char* resource;
    Side side;
    bool lobbed;
    float faster;        // initial speed factor of straight kinds
    float fixedSpeed;    // straight kinds flying at a fixed speed instead of `faster`; 0 for none
    float lifetime;      // seconds until a shot that hit nothing removes itself
    const char* launchSound;  // nullptr: silent launch
    const char* hitEffect;
    float spreadX, spreadY;   // hit effect placed within ± these of the floor
    bool exactHit;            // hit effect placed at the floor's position exactly
    bool shakes;

    // The kind named by its component, or nullptr.
    static const ProjectileKind* Find(std::string_view component);
    static const ProjectileKind* All(int& count);
};
