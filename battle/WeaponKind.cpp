#include "battle/WeaponKind.h"

#include <iterator>

namespace {
constexpr Side P = Side::Player;
constexpr Side E = Side::Enemy;
constexpr const char* kTopagzi = "dusman/patlama/topagzi";
constexpr const char* kTopagziGri = "dusman/patlama/topagzi_gri";

const WeaponKind kKinds[] = {
    // component, side, projectile, trigger, also projectile anim, aim raise, flash, flash raise, on muzzle
    {"BenSilah0", P, "mermiler/mermi0", "atesle", false, 0, nullptr, 0, false},
    {"BenSilahBumerang", P, "mermiler/mermi_bumerang", "atesle", false, 0, nullptr, 0, false},
    {"BenSilahBuyukTop", P, "mermiler/mermi_buyuktop", nullptr, false, 0, nullptr, 0, false},
    {"BenSilahKristal", P, "mermiler/mermiKristal", "basla", true, 0, nullptr, 0, false},
    {"BenSilahLaser", P, "mermiler/mermi_laser", nullptr, false, 0, nullptr, 0, false},
    {"BenSilahMayintopu", P, "mermiler/mermi_mayintopu", nullptr, false, 0, kTopagzi, 5, true},
    {"BenSilahMor", P, "mermiler/mermi_mor", nullptr, false, 0, nullptr, 0, false},
    {"BenSilahYesiliksir", P, "mermiler/mermi_yesiliksir", nullptr, false, 0, nullptr, 0, false},
    {"BenSilah_alevtopu", P, "mermiler/mermi_alevtopu", nullptr, false, 0, nullptr, 0, false},
    {"BenSilah_buz", P, "mermiler/mermi_buz", "atesle", false, 0, nullptr, 0, false},
    {"BenSilah_elektrik", P, "mermiler/mermi_elektrik", nullptr, false, 0, nullptr, 0, false},
    {"BenSilah_mavitop", P, "mermiler/mermi_mavitop", nullptr, false, 2, kTopagziGri, 2, false},
    {"BenSilah_roket", P, "mermiler/mermi_roket", "atesle", false, 0, nullptr, 0, false},
    {"BenSilah_testere", P, "mermiler/mermi_testere", "start", true, 0, nullptr, 0, false},

    {"Silah0", E, "dusman/mermiler/dusman_mermi0", "atesle", false, 0, nullptr, 0, false},
    {"Silah6", E, "dusman/mermiler/dusman_mermi5", "atesle", false, 0, nullptr, 0, false},
    {"SilahAlevTopu", E, "dusman/mermiler/dusman_mermi_alevtopu", nullptr, false, 0, nullptr, 0, false},
    {"SilahBumerang", E, "dusman/mermiler/dusman_mermi_bumerang", "atesle", false, 0, nullptr, 0, false},
    {"SilahBuyuktop", E, "dusman/mermiler/dusman_mermi_buyuktop", nullptr, false, 0, nullptr, 0, false},
    {"SilahBuz", E, "dusman/mermiler/dusman_mermi_buz", "atesle", false, 0, nullptr, 0, false},
    {"SilahElektrik", E, "dusman/mermiler/dusman_mermi_elektrik", nullptr, false, 0, nullptr, 0, false},
    {"SilahKristal", E, "dusman/mermiler/dusman_mermi_kristal", "basla", true, 0, nullptr, 0, false},
    {"SilahLazer", E, "dusman/mermiler/dusman_mermi_laser", nullptr, false, 0, nullptr, 0, false},
    {"SilahMaviTop", E, "dusman/mermiler/dusman_mermi_mavitop", nullptr, false, 2, kTopagziGri, 2, false},
    {"SilahMayintopu", E, "dusman/mermiler/dusman_mermi_mayintopu", nullptr, false, 0, kTopagzi, 5, true},
    {"SilahMor", E, "dusman/mermiler/dusman_mermi_mor", nullptr, false, 0, nullptr, 0, false},
    {"SilahRoket", E, "dusman/mermiler/dusman_mermi_roket", "atesle", false, 0, nullptr, 0, false},
    {"SilahTestere", E, "dusman/mermiler/dusman_mermi_testere", "start", true, 0, nullptr, 0, false},
    {"Silahyesiliksir", E, "dusman/mermiler/dusman_mermi_yesiliksir", nullptr, false, 0, nullptr, 0, false},
};
}  // namespace

const WeaponKind* WeaponKind::Find(std::string_view component) {
    for (const auto& k : kKinds)
        if (component == k.component) return &k;
    return nullptr;
}

const WeaponKind* WeaponKind::All(int& count) {
    count = static_cast<int>(std::size(kKinds));
    return kKinds;
}
