#include "battle/BattleComponents.h"

#include "battle/BattleBot.h"
#include "battle/Fireworks.h"
#include "battle/Gift.h"
#include "battle/BenMermi_elektrik_ic.h"
#include "battle/BonusBombaEfek.h"
#include "battle/BonusSuper.h"
#include "battle/BosMermileriYoket.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeaponKinds.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/IlestirmeEfekti.h"
#include "battle/InnerSpin.h"
#include "battle/KendiniYoket.h"
#include "battle/KorumaEfekti.h"
#include "battle/KulePuan.h"
#include "battle/Mermi_patlama.h"
#include "battle/PlayerWeaponKinds.h"
#include "battle/ProjectileKinds.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "battle/LevelListCheck.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/ui/Text.h"

using engine::ComponentRegistry;

namespace {

template <class T>
void RegisterWeapon(const char* name) {
    ComponentRegistry::Register<T>(name)
        .Field("AtisSaniyesi", static_cast<float T::*>(&T::AtisSaniyesi))
        .Field("GovdeAnimasyonu", static_cast<engine::Ref<engine::GameObject> T::*>(&T::GovdeAnimasyonu))
        .Field("MermiAnimasyonu", static_cast<engine::Ref<engine::GameObject> T::*>(&T::MermiAnimasyonu));
}

template <class T>
void RegisterProjectile(const char* name) {
    ComponentRegistry::Register<T>(name)
        .Field("power", static_cast<float T::*>(&T::power))
        .Field("faster", static_cast<float T::*>(&T::faster))
        .Field("spead", static_cast<float T::*>(&T::spead));
}

template <class T>
void RegisterFloor(const char* name) {
    ComponentRegistry::Register<T>(name).Field("live_strong", static_cast<float T::*>(&T::live_strong));
}

void RegisterProjectiles() {
#define VOLKARAN_PROJECTILE(Name) RegisterProjectile<Name>(#Name);
    VOLKARAN_PROJECTILE(BenMermi0)
    VOLKARAN_PROJECTILE(BenMermiKristal)
    VOLKARAN_PROJECTILE(BenMermi_alevtopu)
    VOLKARAN_PROJECTILE(BenMermi_bumerang)
    VOLKARAN_PROJECTILE(BenMermi_buyuktop)
    VOLKARAN_PROJECTILE(BenMermi_buz)
    VOLKARAN_PROJECTILE(BenMermi_elektrik)
    VOLKARAN_PROJECTILE(BenMermi_laser)
    VOLKARAN_PROJECTILE(BenMermi_mavitop)
    VOLKARAN_PROJECTILE(BenMermi_mayintopu)
    VOLKARAN_PROJECTILE(BenMermi_mor)
    VOLKARAN_PROJECTILE(BenMermi_roket)
    VOLKARAN_PROJECTILE(BenMermi_testere)
    VOLKARAN_PROJECTILE(BenMermi_yesiliksir)
    VOLKARAN_PROJECTILE(DusmanMermi0)
    VOLKARAN_PROJECTILE(DusmanMermiAlevtopu)
    VOLKARAN_PROJECTILE(DusmanMermiBumerang)
    VOLKARAN_PROJECTILE(DusmanMermiBuyuktop)
    VOLKARAN_PROJECTILE(DusmanMermiBuz)
    VOLKARAN_PROJECTILE(DusmanMermiElektrik)
    VOLKARAN_PROJECTILE(DusmanMermiKristal)
    VOLKARAN_PROJECTILE(DusmanMermiLazer)
    VOLKARAN_PROJECTILE(DusmanMermiMavitop)
    VOLKARAN_PROJECTILE(DusmanMermiMayintopu)
    VOLKARAN_PROJECTILE(DusmanMermiMor)
    VOLKARAN_PROJECTILE(DusmanMermiRoket)
    VOLKARAN_PROJECTILE(DusmanMermiTestere)
    VOLKARAN_PROJECTILE(DusmanMermiYesiliksir)
#undef VOLKARAN_PROJECTILE
}

void RegisterWeapons() {
#define VOLKARAN_WEAPON(Name) RegisterWeapon<Name>(#Name);
    VOLKARAN_WEAPON(BenSilah0)
    VOLKARAN_WEAPON(BenSilahBumerang)
    VOLKARAN_WEAPON(BenSilahBuyukTop)
    VOLKARAN_WEAPON(BenSilahKristal)
    VOLKARAN_WEAPON(BenSilahLaser)
    VOLKARAN_WEAPON(BenSilahMayintopu)
    VOLKARAN_WEAPON(BenSilahMor)
    VOLKARAN_WEAPON(BenSilahYesiliksir)
    VOLKARAN_WEAPON(BenSilah_alevtopu)
    VOLKARAN_WEAPON(BenSilah_buz)
    VOLKARAN_WEAPON(BenSilah_elektrik)
    VOLKARAN_WEAPON(BenSilah_mavitop)
    VOLKARAN_WEAPON(BenSilah_roket)
    VOLKARAN_WEAPON(BenSilah_testere)
    VOLKARAN_WEAPON(Silah0)
    VOLKARAN_WEAPON(Silah6)
    VOLKARAN_WEAPON(SilahAlevTopu)
    VOLKARAN_WEAPON(SilahBumerang)
    VOLKARAN_WEAPON(SilahBuyuktop)
    VOLKARAN_WEAPON(SilahBuz)
    VOLKARAN_WEAPON(SilahElektrik)
    VOLKARAN_WEAPON(SilahKristal)
    VOLKARAN_WEAPON(SilahLazer)
    VOLKARAN_WEAPON(SilahMaviTop)
    VOLKARAN_WEAPON(SilahMayintopu)
    VOLKARAN_WEAPON(SilahMor)
    VOLKARAN_WEAPON(SilahRoket)
    VOLKARAN_WEAPON(SilahTestere)
    VOLKARAN_WEAPON(Silahyesiliksir)
#undef VOLKARAN_WEAPON
}

void RegisterManagers() {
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
        .Field("devamiGelecekText", &GameManagerButons::devamiGelecekText)
        .Field("playNextButton", &GameManagerButons::playNextButton)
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
    static bool done = false;
    if (done) return;
    done = true;
    RegisterFloor<kat_deneme>("kat_deneme");
    RegisterFloor<dusman_kat_deneme>("dusman_kat_deneme");
    ComponentRegistry::Register<KulePuan>("KulePuan").Field("spead", &KulePuan::spead).Field("puan", &KulePuan::puan);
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
    ComponentRegistry::Register<Gift>("Gift").Field("toPosition", &Gift::toPosition).Field("spead", &Gift::spead);
    ComponentRegistry::Register<Mermi_patlama>("Mermi_patlama").Field("patlama", &Mermi_patlama::patlama);
    ComponentRegistry::Register<BenMermi_elektrik_ic>("BenMermi_elektrik_ic");
    ComponentRegistry::Register<BenMermi_mavitop_ic1>("BenMermi_mavitop_ic1");
    ComponentRegistry::Register<BenMermi_mayintopu_ic>("BenMermi_mayintopu_ic");
    ComponentRegistry::Register<DusmanMermiMavitop_ic>("DusmanMermiMavitop_ic");
    ComponentRegistry::Register<DusmanMermiMayintopu_ic>("DusmanMermiMayintopu_ic");
    ComponentRegistry::Register<DusmanKuesiniDondurEkKod>("DusmanKuesiniDondurEkKod");
    ComponentRegistry::Register<BattleBot>("BattleBot");
    ComponentRegistry::Register<KorumaEfekti>("KorumaEfekti").Field("yoketSaniye", &KorumaEfekti::yoketSaniye);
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
        .Method("VideoVar", &BonusSuper::VideoVar)
        .Method("VideoYok", &BonusSuper::VideoYok)
        .Method("VideoGoster", &BonusSuper::VideoGoster);
    ComponentRegistry::Register<BonusBombaEfek>("BonusBombaEfek").Field("power", &BonusBombaEfek::power);
    RegisterProjectiles();
    RegisterWeapons();
    RegisterManagers();
    engine::ContentCheck::RegisterValidator("json/LevelsData", LevelListCheck::Validate);
}
