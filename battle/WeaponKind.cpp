/*
 * Holds the fixed list that pairs each weapon component name with its side: fourteen for the
 * player and fifteen for the enemy, so the two halves can't be matched up by position. Projectile,
 * trigger and flash are not in the list.
 */
#include "battle/WeaponKind.h"

const std::vector<WeaponKind::Name>& WeaponKind::All() {
    constexpr Side P = Side::Player;
    constexpr Side E = Side::Enemy;
    // Initialised once, on the first call; later calls return a reference to the same vector.
    static const std::vector<Name> kinds = {
        {"BenSilah0", P},
        {"BenSilahBumerang", P},
        {"BenSilahBuyukTop", P},
        {"BenSilahKristal", P},
        {"BenSilahLaser", P},
        {"BenSilahMayintopu", P},
        {"BenSilahMor", P},
        {"BenSilahYesiliksir", P},
        {"BenSilah_alevtopu", P},
        {"BenSilah_buz", P},
        {"BenSilah_elektrik", P},
        {"BenSilah_mavitop", P},
        {"BenSilah_roket", P},
        {"BenSilah_testere", P},

        {"Silah0", E},
        {"Silah6", E},
        {"SilahAlevTopu", E},
        {"SilahBumerang", E},
        {"SilahBuyuktop", E},
        {"SilahBuz", E},
        {"SilahElektrik", E},
        {"SilahKristal", E},
        {"SilahLazer", E},
        {"SilahMaviTop", E},
        {"SilahMayintopu", E},
        {"SilahMor", E},
        {"SilahRoket", E},
        {"SilahTestere", E},
        {"Silahyesiliksir", E},
    };
    return kinds;
}
