#include "battle/ProjectileKind.h"

#include <iterator>

namespace {
constexpr Side P = Side::Player;
constexpr Side E = Side::Enemy;
// Hit effects
constexpr const char* kMermi0 = "dusman/patlama/mermi0_patlama";
constexpr const char* kAlev = "dusman/patlama/alevtopu_patlama";
constexpr const char* kBumerang = "dusman/patlama/bumerangmermi";
constexpr const char* kBuyuk = "dusman/patlama/buyuktopmermi";
constexpr const char* kBuz = "dusman/patlama/mermi_buz_patlama";
constexpr const char* kElektrik = "dusman/patlama/mermi4_electric";
constexpr const char* kLaser = "dusman/patlama/lasermermi";
constexpr const char* kMavi = "dusman/patlama/mermi_mavi_top_patlama";
constexpr const char* kMor = "dusman/patlama/mormermi";
constexpr const char* kRoket = "dusman/patlama/roket_patlama";
constexpr const char* kTestere = "dusman/patlama/testeremermi";
constexpr const char* kYesil = "dusman/patlama/yesilmermi";

const ProjectileKind kKinds[] = {
    // component, resource, side, lobbed, faster, fixed, lifetime, sound, effect, sx, sy, exact, shakes
    {"BenMermi0", "mermiler/mermi0", P, false, 1000, 0, 3, "mermi0", kMermi0, 0.5f, 0.3f, false, false},
    {"BenMermiKristal", "mermiler/mermiKristal", P, false, 800, 0, 5, "kristal", kMermi0, 0.4f, 0.2f, false, true},
    {"BenMermi_alevtopu", "mermiler/mermi_alevtopu", P, false, 650, 0, 5, "mermi_alevtopu", kAlev, 0.4f, 0.2f, false, true},
    {"BenMermi_bumerang", "mermiler/mermi_bumerang", P, false, 900, 650, 5, "bumerang_mermi", kBumerang, 0.4f, 0.2f, false, true},
    {"BenMermi_buyuktop", "mermiler/mermi_buyuktop", P, false, 800, 0, 5, "mermi_buyuktop", kBuyuk, 0.4f, 0.2f, false, true},
    {"BenMermi_buz", "mermiler/mermi_buz", P, false, 1000, 0, 5, "buz_mermi", kBuz, 0.4f, 0.2f, false, true},
    {"BenMermi_elektrik", "mermiler/mermi_elektrik", P, false, 500, 0, 5, nullptr, kElektrik, 0, 0, true, false},
    {"BenMermi_laser", "mermiler/mermi_laser", P, false, 600, 0, 5, "lazer_mermi", kLaser, 0.4f, 0.2f, false, true},
    {"BenMermi_mavitop", "mermiler/mermi_mavitop", P, true, 0, 0, 3, "mavitop", kMavi, 0.4f, 0.2f, false, true},
    {"BenMermi_mayintopu", "mermiler/mermi_mayintopu", P, true, 0, 0, 3, "mermi_mayintopu", kMavi, 0.4f, 0.2f, false, true},
    {"BenMermi_mor", "mermiler/mermi_mor", P, false, 750, 0, 5, "mor_mermi", kMor, 0.4f, 0.2f, false, true},
    {"BenMermi_roket", "mermiler/mermi_roket", P, false, 800, 0, 5, "roket", kRoket, 0.5f, 0.3f, false, true},
    {"BenMermi_testere", "mermiler/mermi_testere", P, false, 1000, 0, 3, "mermi_testere", kTestere, 0.5f, 0.3f, false, false},
    {"BenMermi_yesiliksir", "mermiler/mermi_yesiliksir", P, false, 550, 0, 5, "yesil_mermi", kYesil, 0.4f, 0.2f, false, true},

    {"DusmanMermi0", "dusman/mermiler/dusman_mermi0", E, false, 1000, 0, 3, nullptr, kMermi0, 0.5f, 0.3f, false, false},
    {"DusmanMermiAlevtopu", "dusman/mermiler/dusman_mermi_alevtopu", E, false, 600, 0, 5, nullptr, kAlev, 0.4f, 0.2f, false, true},
    {"DusmanMermiBumerang", "dusman/mermiler/dusman_mermi_bumerang", E, false, 900, 650, 5, nullptr, kBumerang, 0.4f, 0.2f, false, true},
    {"DusmanMermiBuyuktop", "dusman/mermiler/dusman_mermi_buyuktop", E, false, 800, 0, 5, nullptr, kBuyuk, 0.4f, 0.2f, false, true},
    {"DusmanMermiBuz", "dusman/mermiler/dusman_mermi_buz", E, false, 650, 0, 5, nullptr, kBuz, 0.4f, 0.2f, false, true},
    {"DusmanMermiElektrik", "dusman/mermiler/dusman_mermi_elektrik", E, false, 500, 0, 5, nullptr, kElektrik, 0, 0, true, false},
    {"DusmanMermiKristal", "dusman/mermiler/dusman_mermi_kristal", E, false, 800, 0, 5, "kristal", kMermi0, 0.4f, 0.2f, false, true},
    {"DusmanMermiLazer", "dusman/mermiler/dusman_mermi_laser", E, false, 600, 0, 5, nullptr, kLaser, 0.4f, 0.2f, false, true},
    {"DusmanMermiMavitop", "dusman/mermiler/dusman_mermi_mavitop", E, true, 0, 0, 5, nullptr, kMavi, 0.4f, 0.2f, false, true},
    {"DusmanMermiMayintopu", "dusman/mermiler/dusman_mermi_mayintopu", E, true, 0, 0, 3, nullptr, kMavi, 0.4f, 0.2f, false, true},
    {"DusmanMermiMor", "dusman/mermiler/dusman_mermi_mor", E, false, 750, 0, 5, nullptr, kMor, 0.4f, 0.2f, false, true},
    {"DusmanMermiRoket", "dusman/mermiler/dusman_mermi_roket", E, false, 800, 0, 5, nullptr, kRoket, 0.5f, 0.3f, false, true},
    {"DusmanMermiTestere", "dusman/mermiler/dusman_mermi_testere", E, false, 1000, 0, 3, nullptr, kTestere, 0.5f, 0.3f, false, false},
    {"DusmanMermiYesiliksir", "dusman/mermiler/dusman_mermi_yesiliksir", E, false, 550, 0, 5, "yesil_mermi", kYesil, 0.4f, 0.2f, false, true},
};
}  // namespace

const ProjectileKind* ProjectileKind::Find(std::string_view component) {
    for (const auto& k : kKinds)
        if (component == k.component) return &k;
    return nullptr;
}

const ProjectileKind* ProjectileKind::All(int& count) {
    count = static_cast<int>(std::size(kKinds));
    return kKinds;
}
