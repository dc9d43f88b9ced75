/*
 * Holds the fixed list that pairs each projectile component name with the side that fires it,
 * fourteen names a side. A kind's other values are not part of the list, so an entry says nothing
 * about speed, lifetime or effects.
 */
#include "battle/ProjectileKind.h"

const std::vector<ProjectileKind::Name>& ProjectileKind::All() {
    constexpr Side P = Side::Player;
    constexpr Side E = Side::Enemy;
    // Built on the first call and shared by later ones, so callers may keep the returned reference
    // while the program runs.
    static const std::vector<Name> kinds = {
        {"BenMermi0", P},           {"BenMermiKristal", P},
        {"BenMermi_alevtopu", P},   {"BenMermi_bumerang", P},
        {"BenMermi_buyuktop", P},   {"BenMermi_buz", P},
        {"BenMermi_elektrik", P},   {"BenMermi_laser", P},
        {"BenMermi_mavitop", P},    {"BenMermi_mayintopu", P},
        {"BenMermi_mor", P},        {"BenMermi_roket", P},
        {"BenMermi_testere", P},    {"BenMermi_yesiliksir", P},

        {"DusmanMermi0", E},        {"DusmanMermiAlevtopu", E},
        {"DusmanMermiBumerang", E}, {"DusmanMermiBuyuktop", E},
        {"DusmanMermiBuz", E},      {"DusmanMermiElektrik", E},
        {"DusmanMermiKristal", E},  {"DusmanMermiLazer", E},
        {"DusmanMermiMavitop", E},  {"DusmanMermiMayintopu", E},
        {"DusmanMermiMor", E},      {"DusmanMermiRoket", E},
        {"DusmanMermiTestere", E},  {"DusmanMermiYesiliksir", E},
    };
    return kinds;
}
