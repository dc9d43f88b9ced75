/*
 * Tells the engine's component registry which battle types content may name, and which fields and
 * methods of each it may reach. The types come in two groups. Weapon and projectile kinds are read
 * from the prefabs of the current content root through KindCatalog, and each becomes a component
 * name of its own on top of a few shared C++ classes. The other types are fixed and registered
 * once per process, along with two content checks. RegisterBattleComponents drives both groups and
 * has to run before a scene that uses these names is loaded, as BattleRun::Play does.
 */
#include "battle/BattleComponents.h"

#include <optional>
#include <set>
#include <string>

#include "battle/BattleBot.h"
#include "battle/BenMermi_elektrik_ic.h"
#include "battle/BonusBombaEfek.h"
#include "battle/BonusSuper.h"
#include "battle/BosMermileriYoket.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeapon.h"
#include "battle/Fireworks.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/Gift.h"
#include "battle/IlestirmeEfekti.h"
#include "battle/InnerSpin.h"
#include "battle/KendiniYoket.h"
#include "battle/KindCatalog.h"
#include "battle/KindCheck.h"
#include "battle/KorumaEfekti.h"
#include "battle/KulePuan.h"
#include "battle/LevelListCheck.h"
#include "battle/Mermi_patlama.h"
#include "battle/PlayerWeapon.h"
#include "battle/Projectile.h"
#include "battle/ProjectileKind.h"
#include "battle/WeaponKind.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "meta/MetaComponents.h"

using engine::ComponentRegistry;

namespace {

// The "side" of a kind's entry: the side its class was registered for, which the prefab states.
template <class T>
bool ReadSide(T& kind, const nlohmann::json& value, engine::FieldContext& ctx) {
    // An empty result means the value names neither side. The comma operator in the returns below
    // reports the error first and then yields false.
    const std::optional<Side> side = KindCatalog::ParseSide(value);
    if (!side) return ctx.Error("expected \"player\" or \"enemy\""), false;
    // The value is only compared, never stored: `kindValues.side` already holds the side of the
    // registered class. A prefab that says "player" for a kind registered as an enemy one is
    // therefore an error and does not switch the side.
    if (*side != kind.kindValues.side)
        return ctx.Error(std::string("kind '") + kind.kindValues.component + "' is of the " +
                         KindCatalog::SideName(kind.kindValues.side) + " side"),
               false;
    return true;
}

// Every weapon kind is its side's weapon class under the kind's name; its values come from its prefab,
// which must set each of them.
template <class T>
void RegisterWeapon(const std::string& name) {
    constexpr auto kRequired = engine::FieldNeed::Required;
    // For a member inherited from a base class, `&T::member` has the type of a pointer into that
    // base. The casts turn it into a pointer into T, the type being registered, and the same
    // reason holds for the casts on the fields below. `values` then serves as the first step to
    // each setting inside `kindValues`.
    const auto values = static_cast<WeaponKind T::*>(&T::kindValues);
    // Many kinds share one class T and differ only in the name and the values their prefabs give.
    // The two animation references are the only fields here without kRequired, so a weapon may
    // leave them out. A setting added to WeaponKind as required has to be added to every weapon
    // prefab as well.
    ComponentRegistry::Register<T>(name, name)
        .Custom("side", &ReadSide<T>, kRequired)
        .Field("AtisSaniyesi", static_cast<float T::*>(&T::AtisSaniyesi), kRequired)
        .Field("GovdeAnimasyonu", static_cast<engine::Ref<engine::GameObject> T::*>(&T::GovdeAnimasyonu))
        .Field("MermiAnimasyonu", static_cast<engine::Ref<engine::GameObject> T::*>(&T::MermiAnimasyonu))
        .Field("projectile", values, &WeaponKind::projectile, kRequired)
        .Field("bodyTrigger", values, &WeaponKind::bodyTrigger, kRequired)
        .Field("alsoProjectileAnim", values, &WeaponKind::alsoProjectileAnim, kRequired)
        .Field("aimRaise", values, &WeaponKind::aimRaise, kRequired)
        .Field("muzzleFlash", values, &WeaponKind::muzzleFlash, kRequired)
        .Field("flashRaise", values, &WeaponKind::flashRaise, kRequired)
        .Field("flashOnMuzzle", values, &WeaponKind::flashOnMuzzle, kRequired);
}

// Both sides share the class Projectile, so the side is handed over at registration; for weapons
// the choice between PlayerWeapon and EnemyWeapon carries it. ReadSide later compares the prefab's
// "side" with it. `spead` is the one field without kRequired. Settings of the kind are reached in
// two steps, through `kindValues` and then the member of ProjectileKind.
void RegisterProjectile(const std::string& name, Side side) {
    using P = Projectile;
    constexpr auto kRequired = engine::FieldNeed::Required;
    ComponentRegistry::Register<P>(name, name, side)
        .Custom("side", &ReadSide<P>, kRequired)
        .Field("power", &P::power, kRequired)
        .Field("faster", &P::faster, kRequired)
        .Field("spead", &P::spead)
        .Field("lobbed", &P::kindValues, &ProjectileKind::lobbed, kRequired)
        .Field("fixedSpeed", &P::kindValues, &ProjectileKind::fixedSpeed, kRequired)
        .Field("lifetime", &P::kindValues, &ProjectileKind::lifetime, kRequired)
        .Field("launchSound", &P::kindValues, &ProjectileKind::launchSound, kRequired)
        .Field("hitEffect", &P::kindValues, &ProjectileKind::hitEffect, kRequired)
        .Field("hitSpread", &P::kindValues, &ProjectileKind::hitSpread, kRequired)
        .Field("exactHit", &P::kindValues, &ProjectileKind::exactHit, kRequired)
        .Field("shakes", &P::kindValues, &ProjectileKind::shakes, kRequired);
}

template <class T>
void RegisterFloor(const char* name) {
    // The floors of both sides go through this one template, so the player's and the enemy's must
    // each state `live_strong`. The cast makes the pointer one into T even when the member comes
    // from a common base.
    ComponentRegistry::Register<T>(name).Field("live_strong", static_cast<float T::*>(&T::live_strong),
                                               engine::FieldNeed::Required);
}

// A component type for each weapon and projectile kind the prefabs of the content root define, once per
// root. A kind that behaves unlike its side's class would be registered with its own class here, by name.
void RegisterKinds() {
    // Remembers the roots for the life of the process. The root is entered before its prefabs are
    // read, so a root with problems is reported once and is not read again by a later call.
    static std::set<std::string> readRoots;
    if (!readRoots.insert(engine::Content::Root()).second) return;
    const KindCatalog catalog = KindCatalog::Read();
    // Problems are logged and do not stop the registration: the kinds the catalog did deliver are
    // still registered below.
    for (const auto& problem : catalog.problems().entries())
        engine::Log::Error(problem.where + ": " + problem.message);
    for (const KindCatalog::Definition* kind : catalog.kinds()) {
        // The family is tested first because a projectile of either side takes the same path. Only
        // weapons are split by side, and a weapon that is not the player's becomes an EnemyWeapon.
        if (kind->family == KindCatalog::Family::Projectile)
            RegisterProjectile(kind->component, kind->side);
        else if (kind->side == Side::Player)
            RegisterWeapon<PlayerWeapon>(kind->component);
        else
            RegisterWeapon<EnemyWeapon>(kind->component);
    }
}

void RegisterManagers() {
    // The strings are the names content uses, while the member pointers are checked by the
    // compiler. Renaming a member therefore breaks the build, but changing a string breaks only
    // the scenes and prefabs that use it, so odd spellings such as "PlayBounusMusic" have to stay
    // in step with the content.
    ComponentRegistry::Register<GameMenager>("GameMenager")
        .Field("kat_ekleme_noktasi", &GameMenager::kat_ekleme_noktasi)
        .Field("dusman_kat_ekleme_noktasi", &GameMenager::dusman_kat_ekleme_noktasi)
        .Field("bgLer", &GameMenager::bgLer)
        .Field("PanelUI", &GameMenager::PanelUI)
        .Field("GiftPozisyon", &GameMenager::GiftPozisyon)
        .Field("BombaBaslangicefekNoktasi", &GameMenager::BombaBaslangicefekNoktasi)
        .Field("KalkanText", &GameMenager::KalkanText)
        .Field("IksirText", &GameMenager::IksirText)
        .Field("DondurmaText", &GameMenager::DondurmaText)
        .Field("BombaText", &GameMenager::BombaText)
        .Field("kalkanPanel", &GameMenager::kalkanPanel)
        .Field("bonusYokIpucu", &GameMenager::bonusYokIpucu)
        .Field("bonusYokYazi", &GameMenager::bonusYokYazi)
        .Field("secimIptalSesi", &GameMenager::secimIptalSesi)
        .Field("iksirPanel", &GameMenager::iksirPanel)
        .Field("dondurmaPanel", &GameMenager::dondurmaPanel)
        .Field("bombaPanel", &GameMenager::bombaPanel)
        .Field("korumaTimerEfegiSuresi", &GameMenager::korumaTimerEfegiSuresi)
        .Field("iksirTimerEfegiSuresi", &GameMenager::iksirTimerEfegiSuresi)
        .Field("dondurmaTimerEfegiSuresi", &GameMenager::dondurmaTimerEfegiSuresi)
        .Field("bombaTimerEfegiSuresi", &GameMenager::bombaTimerEfegiSuresi)
        .Field("dondurmaEfegiSuresi", &GameMenager::dondurmaEfegiSuresi)
        .Field("Player_bar_maske", &GameMenager::Player_bar_maske)
        .Field("Dusman_bar_maske", &GameMenager::Dusman_bar_maske)
        .Field("hendBen", &GameMenager::hendBen)
        .Field("hendDusman", &GameMenager::hendDusman)
        .Field("hendOyunBitti", &GameMenager::hendOyunBitti)
        .Field("levelText", &GameMenager::levelText)
        .Field("parasay", &GameMenager::parasay)
        .Field("duration", &GameMenager::duration)
        .Method("NextLevel", &GameMenager::NextLevel)
        .Method("ReplayLevel", &GameMenager::ReplayLevel)
        .Method("SelectLevel", &GameMenager::SelectLevel)
        .Method("LevelAc", &GameMenager::LevelAc)
        .Method("SelectLevelGameOver", &GameMenager::SelectLevelGameOver)
        .Method("KalkanTimer", &GameMenager::KalkanTimer)
        .Method("IksirTimer", &GameMenager::IksirTimer)
        .Method("DondurmaTimer", &GameMenager::DondurmaTimer)
        .Method("BombaTimer", &GameMenager::BombaTimer)
        .Method("PlayBounusMusic", &GameMenager::PlayBounusMusic);

    // BattleRun::Decided looks for this component on the same object as GameMenager, so a scene
    // must put both on one object for a headless battle to end with a result. "LevelAc" is
    // registered for both classes, each time with the class's own method.
    ComponentRegistry::Register<GameManagerButons>("GameManagerButons")
        .Field("PusePanel", &GameManagerButons::PusePanel)
        .Field("WinPanel", &GameManagerButons::WinPanel)
        .Field("LoosePanel", &GameManagerButons::LoosePanel)
        .Field("DevamiGalecek", &GameManagerButons::DevamiGalecek)
        .Field("star1", &GameManagerButons::star1)
        .Field("star2", &GameManagerButons::star2)
        .Field("star3", &GameManagerButons::star3)
        .Field("winParaText", &GameManagerButons::winParaText)
        .Field("looseParaText", &GameManagerButons::looseParaText)
        .Field("winDetailText", &GameManagerButons::winDetailText)
        .Field("looseDetailText", &GameManagerButons::looseDetailText)
        .Field("devamiGelecekText", &GameManagerButons::devamiGelecekText)
        .Field("playNextButton", &GameManagerButons::playNextButton)
        .Field("pauseButton", &GameManagerButons::pauseButton)
        .Field("winSound", &GameManagerButons::winSound)
        .Field("louseSound", &GameManagerButons::louseSound)
        .Field("star_1_sound", &GameManagerButons::star_1_sound)
        .Field("star_2_sound", &GameManagerButons::star_2_sound)
        .Field("star_3_sound", &GameManagerButons::star_3_sound)
        .Method("Pause", &GameManagerButons::Pause)
        .Method("Play", &GameManagerButons::Play)
        .Method("RePlay", &GameManagerButons::RePlay)
        .Method("GotoShop", &GameManagerButons::GotoShop)
        .Method("GotoHome", &GameManagerButons::GotoHome)
        .Method("LevelAc", &GameManagerButons::LevelAc);
}

}  // namespace

void RegisterBattleComponents() {
    RegisterMetaComponents();
    // Stands before the `done` test on purpose. After a first call with root A and a change to
    // root B, a second call adds the kinds of B and then returns at the test; a third call with A
    // again adds no kinds, because RegisterKinds remembers A.
    RegisterKinds();
    static bool done = false;
    // Everything below does not depend on the content root, so one pass per process is enough. A
    // new fixed type belongs below this test, and anything read from the root belongs above it.
    if (done) return;
    done = true;
    RegisterFloor<kat_deneme>("kat_deneme");
    RegisterFloor<dusman_kat_deneme>("dusman_kat_deneme");
    ComponentRegistry::Register<KulePuan>("KulePuan")
        .Field("spead", &KulePuan::spead)
        .Field("puan", &KulePuan::puan);
    ComponentRegistry::Register<KendiniYoket>("KendiniYoket").Field("Saniye", &KendiniYoket::Saniye);
    ComponentRegistry::Register<BosMermileriYoket>("BosMermileriYoket");
    ComponentRegistry::Register<Fireworks>("Fireworks")
        .Field("mortars", &Fireworks::mortars)
        .Field("sparks", &Fireworks::sparks)
        .Field("sparksPerBurst", &Fireworks::sparksPerBurst)
        .Field("mortarSounds", &Fireworks::mortarSounds)
        .Field("explodeSounds", &Fireworks::explodeSounds)
        .Field("listenerPosition", &Fireworks::listenerPosition)
        .Field("speedOfSound", &Fireworks::speedOfSound)
        .Field("launchEvery", &Fireworks::launchEvery)
        .Method("LaunchRocket", &Fireworks::LaunchRocket);
    ComponentRegistry::Register<Gift>("Gift")
        .Field("toPosition", &Gift::toPosition)
        .Field("spead", &Gift::spead);
    ComponentRegistry::Register<Mermi_patlama>("Mermi_patlama").Field("patlama", &Mermi_patlama::patlama);
    // From here to BattleBot the types are registered by name alone, with no field or method for
    // content to set or call.
    ComponentRegistry::Register<BenMermi_elektrik_ic>("BenMermi_elektrik_ic");
    ComponentRegistry::Register<BenMermi_mavitop_ic1>("BenMermi_mavitop_ic1");
    ComponentRegistry::Register<BenMermi_mayintopu_ic>("BenMermi_mayintopu_ic");
    ComponentRegistry::Register<DusmanMermiMavitop_ic>("DusmanMermiMavitop_ic");
    ComponentRegistry::Register<DusmanMermiMayintopu_ic>("DusmanMermiMayintopu_ic");
    ComponentRegistry::Register<DusmanKuesiniDondurEkKod>("DusmanKuesiniDondurEkKod");
    // `bonuses` is not offered to content: BattleRun::Play sets it in code on the bot it creates,
    // and PrepareWindowed leaves it at its default.
    ComponentRegistry::Register<BattleBot>("BattleBot");
    ComponentRegistry::Register<KorumaEfekti>("KorumaEfekti")
        .Field("yoketSaniye", &KorumaEfekti::yoketSaniye);
    ComponentRegistry::Register<IlestirmeEfekti>("IlestirmeEfekti")
        .Field("kendiniYoket", &IlestirmeEfekti::kendiniYoket);
    ComponentRegistry::Register<BonusSuper>("BonusSuper")
        .Field("PanelBonusSuper", &BonusSuper::PanelBonusSuper)
        .Field("paraText", &BonusSuper::paraText)
        .Field("genelParaText", &BonusSuper::genelParaText)
        .Field("kalkanImg", &BonusSuper::kalkanImg)
        .Field("iksirImg", &BonusSuper::iksirImg)
        .Field("dondurmaImg", &BonusSuper::dondurmaImg)
        .Field("atestopuImg", &BonusSuper::atestopuImg)
        .Field("odulIpucu", &BonusSuper::odulIpucu)
        .Field("odulYazi", &BonusSuper::odulYazi)
        .Method("VideoVar", &BonusSuper::VideoVar)
        .Method("VideoYok", &BonusSuper::VideoYok)
        .Method("VideoGoster", &BonusSuper::VideoGoster)
        .Method("Kapat", &BonusSuper::Kapat);
    ComponentRegistry::Register<BonusBombaEfek>("BonusBombaEfek").Field("power", &BonusBombaEfek::power);
    RegisterManagers();
    // The validator is tied to one content path, the level list, while the check after it goes by
    // a label and covers the battle kinds as a whole. Both sit behind the `done` test and so are
    // added once, even when the root changes.
    engine::ContentCheck::RegisterValidator("json/LevelsData", LevelListCheck::Validate);
    engine::ContentCheck::RegisterWholeCheck("battle kinds", KindCheck::Run);
}
