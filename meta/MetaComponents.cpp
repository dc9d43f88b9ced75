/*
 * Ties the names that content uses for components, fields and methods to the C++ classes behind
 * them. RegisterMetaComponents runs the account layer's registration first, then the local
 * helpers, which describe their classes through chained ComponentRegistry calls. The chains only
 * hand over names and member pointers: no listed method is called while registering. The track
 * list of SoundManager is the one entry with a reader of its own, ReadTracks, which passes each
 * element to ReadSound. A static flag limits the whole sequence to one run per process.
 */
#include "meta/MetaComponents.h"

#include "account/AccountComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/DilAyarları.h"
#include "meta/DrapDoun.h"
#include "meta/GunlukOdul.h"
#include "meta/HowToPlay.h"
#include "meta/LevelKaydirmaSound.h"
#include "meta/LevelOlusturemKodu.h"
#include "meta/Levelekleme.h"
#include "meta/MoreGames.h"
#include "meta/ReklamComponents.h"
#include "meta/Satis.h"
#include "meta/ShopMenager.h"
#include "meta/ShopTables.h"
#include "meta/SoundManager.h"
#include "meta/StartMenager.h"

using engine::ComponentRegistry;

namespace {

// A track is a clip path ("sounds/muzik_menu") or {"clip": path}.
bool ReadSound(const nlohmann::json& j, SoundManager::Sound& out, engine::FieldContext& ctx) {
    // Only the object form is unpacked here; any other value goes straight to the clip codec
    // below, which decides whether it is a usable path.
    if (j.is_object()) {
        // The comma expression reports the error and then yields false, so a missing clip is both
        // logged in the context and returned as a failure. Without this check, j["clip"] on a
        // const object that lacks the key would be undefined behaviour.
        if (!j.contains("clip")) return ctx.Error("a sound needs a \"clip\""), false;
        // Only "clip" is read from the object; other members are neither used nor reported.
        return engine::FieldCodec<engine::AudioClipPtr>::Read(j["clip"], out.clip, ctx);
    }
    return engine::FieldCodec<engine::AudioClipPtr>::Read(j, out.clip, ctx);
}

// Replaces the whole track list from a JSON array whose elements may mix both forms that ReadSound
// accepts. An empty array is valid and leaves no tracks.
bool ReadTracks(SoundManager& manager, const nlohmann::json& j, engine::FieldContext& ctx) {
    // The type is checked before the list is cleared, so a value that is no array leaves the
    // tracks already in the manager untouched.
    if (!j.is_array()) return ctx.Error("background_1 must be a list of sounds"), false;
    manager.background_1.clear();
    bool ok = true;
    for (const auto& track : j) {
        SoundManager::Sound sound;
        // ReadSound stands to the left of && so that it runs for every track, even after a
        // failure. With three tracks of which the second is bad, ok goes true, false, false, yet
        // the third is still read and its own errors are reported. With the operands swapped,
        // reading would stop at the first bad track.
        ok = ReadSound(track, sound, ctx) && ok;
        // The entry is added even when reading it failed, so the positions in background_1 keep
        // matching the positions in the content's list. A track without a clip stays as it was
        // default-constructed.
        manager.background_1.push_back(sound);
    }
    return ok;
}

// background_1 is the one entry here that uses Custom, because its elements come in two forms and
// have to be gathered into SoundManager::Sound records. The other fields are bound directly by
// member pointer.
void RegisterSoundManager() {
    ComponentRegistry::Register<SoundManager>("SoundManager")
        .Field("soundaktifmi", &SoundManager::soundaktifmi)
        .Custom("background_1", ReadTracks)
        .Field("ButtonSesi", &SoundManager::ButtonSesi)
        .Field("bgmSource", &SoundManager::bgmSource)
        .Field("sfxSource", &SoundManager::sfxSource)
        .Field("specialSfxSource", &SoundManager::specialSfxSource)
        .Field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds)
        .Field("muzikAyarlaDuration", &SoundManager::muzikAyarlaDuration)
        .Method("ButtonSesiCal", &SoundManager::ButtonSesiCal)
        .Method("ToggleMusic", &SoundManager::ToggleMusic)
        .Method("ToggleSound", &SoundManager::ToggleSound);
}

// Each string is the outward name and the pointer beside it is the member it stands for. Renaming
// the C++ member leaves the string, and so the content, unchanged; changing the string cuts off
// content that still uses the old name. Keep the unusual spellings for that reason.
void RegisterStartMenager() {
    ComponentRegistry::Register<StartMenager>("StartMenager")
        .Field("para", &StartMenager::para)
        .Field("panelRegt", &StartMenager::panelRegt)
        .Field("panelItems", &StartMenager::panelItems)
        .Field("item", &StartMenager::item)
        .Field("itemLuck", &StartMenager::itemLuck)
        .Field("towerAnim", &StartMenager::towerAnim)
        .Field("centerAnim", &StartMenager::centerAnim)
        .Field("leftAnim", &StartMenager::leftAnim)
        .Field("loadingSilahAnim", &StartMenager::loadingSilahAnim)
        .Field("loadingMermiAnim", &StartMenager::loadingMermiAnim)
        .Field("PanelLoading", &StartMenager::PanelLoading)
        .Field("PanelSetting", &StartMenager::PanelSetting)
        .Field("PanelOnline", &StartMenager::PanelOnline)
        .Field("PanelQuit", &StartMenager::PanelQuit)
        .Field("lockedTip", &StartMenager::lockedTip)
        .Field("MoreGamesIcon", &StartMenager::MoreGamesIcon)
        .Field("sesOn", &StartMenager::sesOn)
        .Field("sesOff", &StartMenager::sesOff)
        .Field("muzikOn", &StartMenager::muzikOn)
        .Field("muzikOff", &StartMenager::muzikOff)
        .Field("ButtonAbout", &StartMenager::ButtonAbout)
        .Method("LevelPlay", &StartMenager::LevelPlay)
        .Method("LevelPlayFrom", &StartMenager::LevelPlayFrom)
        .Method("GotoShop", &StartMenager::GotoShop)
        .Method("ChancePage", &StartMenager::ChancePage)
        .Method("SettingPanelOpen", &StartMenager::SettingPanelOpen)
        .Method("SettingPanelClose", &StartMenager::SettingPanelClose)
        .Method("OnlinePanelOpen", &StartMenager::OnlinePanelOpen)
        .Method("OnlinePanelClose", &StartMenager::OnlinePanelClose)
        .Method("QuitPanelClose", &StartMenager::QuitPanelClose)
        .Method("QuitGame", &StartMenager::QuitGame)
        .Method("SesAcKapat", &StartMenager::SesAcKapat)
        .Method("MuzikAcKapat", &StartMenager::MuzikAcKapat);
}

// Registers three classes, of which only Levelekleme offers fields and methods by name.
void RegisterLevelTools() {
    ComponentRegistry::Register<Levelekleme>("Levelekleme")
        .Field("itemsPanel", &Levelekleme::itemsPanel)
        .Field("levelItem", &Levelekleme::levelItem)
        .Field("sevedText", &Levelekleme::sevedText)
        .Field("degerleriAl", &Levelekleme::degerleriAl)
        .Field("degerleriAlText", &Levelekleme::degerleriAlText)
        .Field("uyariText", &Levelekleme::uyariText)
        .Field("bozukDosyaPanel", &Levelekleme::bozukDosyaPanel)
        .Method("JsonYukle", &Levelekleme::JsonYukle)
        .Method("AddItem", &Levelekleme::AddItem)
        .Method("SaveLevels", &Levelekleme::SaveLevels)
        .Method("SaveLevelsFromTextInput", &Levelekleme::SaveLevelsFromTextInput)
        .Method("DegerleriAlPanelAc", &Levelekleme::DegerleriAlPanelAc)
        .Method("DegerleriAlPanelKapat", &Levelekleme::DegerleriAlPanelKapat)
        .Method("DegerleriTemizle", &Levelekleme::DegerleriTemizle)
        .Method("HazirListeyiYukle", &Levelekleme::HazirListeyiYukle)
        .Method("GoToShop", &Levelekleme::GoToShop);
    // This class and the next are registered by name alone. A member they gain later stays out of
    // reach of content until a Field or Method entry is chained on here.
    ComponentRegistry::Register<DrapDoun>("DrapDoun");
    ComponentRegistry::Register<LevelOlusturemKodu>("LevelOlusturemKodu");
}

// Four independent components share this function; their order among themselves carries no data
// from one to the next.
void RegisterExtras() {
    ComponentRegistry::Register<HowToPlay>("HowToPlay")
        .Field("PanelHowtoplay", &HowToPlay::PanelHowtoplay)
        .Field("Resimler", &HowToPlay::Resimler)
        .Field("Yazilar", &HowToPlay::Yazilar)
        .Field("LeftOk", &HowToPlay::LeftOk)
        .Field("RightOk", &HowToPlay::RightOk)
        .Field("PlayOk", &HowToPlay::PlayOk)
        .Field("StartMenagerItem", &HowToPlay::StartMenagerItem)
        .Field("sayi", &HowToPlay::sayi)
        .Method("OpenHowtoplay", &HowToPlay::OpenHowtoplay)
        .Method("CloseHowtoplay", &HowToPlay::CloseHowtoplay)
        .Method("LeftBtn", &HowToPlay::LeftBtn)
        .Method("RightBtn", &HowToPlay::RightBtn)
        .Method("Playgame", &HowToPlay::Playgame);
    // MoreGames tests all four of these references before using them, so content may leave one out
    // and lose only the part that depends on it: without GameEklenmeAlani no game buttons are
    // built, and without ipucuText no hint is shown. GoToGame takes the package id as its argument
    // and is also called by the buttons that ProcessList adds.
    ComponentRegistry::Register<MoreGames>("MoreGames")
        .Field("PanelGames", &MoreGames::PanelGames)
        .Field("GamesIcon", &MoreGames::GamesIcon)
        .Field("GameEklenmeAlani", &MoreGames::GameEklenmeAlani)
        .Field("ipucuText", &MoreGames::ipucuText)
        .Method("OpenGames", &MoreGames::OpenGames)
        .Method("CloseGames", &MoreGames::CloseGames)
        .Method("GoToGame", &MoreGames::GoToGame);
    // The name contains the dotless letter ı, both in the string and in the class name. Content
    // has to spell it the same way, since a name with a plain i is a different string, and the
    // source has to keep its encoding.
    ComponentRegistry::Register<DilAyarları>("DilAyarları")
        .Method("DilLeftOk", &DilAyarları::DilLeftOk)
        .Method("DilRightOk", &DilAyarları::DilRightOk);
    ComponentRegistry::Register<GunlukOdul>("GunlukOdul")
        .Field("PanelGunlukOdul", &GunlukOdul::PanelGunlukOdul)
        .Method("OpenGunlukOdul", &GunlukOdul::OpenGunlukOdul)
        .Method("CloseGunlukOdul", &GunlukOdul::CloseGunlukOdul);
}

// The alias only shortens the member pointers below; the registered name is the string
// "ShopMenager". This is a free function, so each member listed has to be accessible from outside
// the class: making one private without a friend declaration stops this file from compiling. A new
// shop field or method that content should reach needs its own entry in the chain.
void RegisterShopMenager() {
    using S = ShopMenager;
    ComponentRegistry::Register<S>("ShopMenager")
        .Field("kat_ekleme_noktasi", &S::kat_ekleme_noktasi)
        .Field("genelParaText", &S::genelParaText)
        .Field("shopGenelParaText", &S::shopGenelParaText)
        .Field("katEkleParaText", &S::katEkleParaText)
        .Field("katYukseltParaText", &S::katYukseltParaText)
        .Field("katIpucuText", &S::katIpucuText)
        .Field("katYukseltSonucText", &S::katYukseltSonucText)
        .Field("silahMaskeNotText", &S::silahMaskeNotText)
        .Field("silahlarBuyParaText", &S::silahlarBuyParaText)
        .Field("bonuslarBuyParaText", &S::bonuslarBuyParaText)
        .Field("BonusKorumaText", &S::BonusKorumaText)
        .Field("BonusIksirText", &S::BonusIksirText)
        .Field("BonusDondurmaText", &S::BonusDondurmaText)
        .Field("BonusBombaText", &S::BonusBombaText)
        .Field("katlarBarMaske", &S::katlarBarMaske)
        .Field("silahlarHasarBarMaske", &S::silahlarHasarBarMaske)
        .Field("silahlarHizBarMaske", &S::silahlarHizBarMaske)
        .Field("PanelKule", &S::PanelKule)
        .Field("PanelSilah", &S::PanelSilah)
        .Field("PanelBonus", &S::PanelBonus)
        .Field("PanelKuleBtn", &S::PanelKuleBtn)
        .Field("PanelSilahBtn", &S::PanelSilahBtn)
        .Field("PanelBonusBtn", &S::PanelBonusBtn)
        .Field("PanelKuleKupru", &S::PanelKuleKupru)
        .Field("PanelsilahKupru", &S::PanelsilahKupru)
        .Field("PanelBonusKupru", &S::PanelBonusKupru)
        .Field("KatBig", &S::KatBig)
        .Field("KatMini", &S::KatMini)
        .Field("SilahBig", &S::SilahBig)
        .Field("SilahMini", &S::SilahMini)
        .Field("BonusBig", &S::BonusBig)
        .Field("BonusMini", &S::BonusMini)
        .Field("BonusTextBig", &S::BonusTextBig)
        .Field("BonusTextMini", &S::BonusTextMini)
        .Field("btnKatEkleMaske", &S::btnKatEkleMaske)
        .Field("btnKatYukseltMaske", &S::btnKatYukseltMaske)
        .Field("btnKatYukseltMaxMaske", &S::btnKatYukseltMaxMaske)
        .Field("btnSilahAlMaske", &S::btnSilahAlMaske)
        .Field("PanelParaYetersiz", &S::PanelParaYetersiz)
        .Field("PanelMaxKat", &S::PanelMaxKat)
        .Field("PanelKeleSec", &S::PanelKeleSec)
        .Field("PanelMaxKule", &S::PanelMaxKule)
        .Field("PanelBasarisiz", &S::PanelBasarisiz)
        .Field("PanelSatis", &S::PanelSatis)
        .Field("PanelLoading", &S::PanelLoading)
        .Field("loadingSilahAnim", &S::loadingSilahAnim)
        .Field("loadingMermiAnim", &S::loadingMermiAnim)
        .Field("upPanelAnim", &S::upPanelAnim)
        .Field("centerPanelAnim", &S::centerPanelAnim)
        .Field("kuleAnim", &S::kuleAnim)
        .Field("BasariliIslemSesi", &S::BasariliIslemSesi)
        .Field("BasarisizliIslemSesi", &S::BasarisizliIslemSesi)
        .Field("paraSayDuration", &S::paraSayDuration)
        .Method("PanelKuleAktive", &S::PanelKuleAktive)
        .Method("PanelSilahAktive", &S::PanelSilahAktive)
        .Method("PanelBonusAktive", &S::PanelBonusAktive)
        .Method("KatlarMiniBtn", &S::KatlarMiniBtn)
        .Method("SilahlarMiniBtn", &S::SilahlarMiniBtn)
        .Method("BonuslarMiniBtn", &S::BonuslarMiniBtn)
        .Method("KatEkle", &S::KatEkle)
        .Method("KatYukselt", &S::KatYukselt)
        .Method("SilahEkle", &S::SilahEkle)
        .Method("BonusEkle", &S::BonusEkle)
        .Method("InfoMaxKat", &S::InfoMaxKat)
        .Method("InfoKuleSec", &S::InfoKuleSec)
        .Method("InfoMaxKule", &S::InfoMaxKule)
        .Method("CloseInfoPanels", &S::CloseInfoPanels)
        .Method("OpenSatis", &S::OpenSatis)
        .Method("CloseSatis", &S::CloseSatis)
        .Method("PlayGame", &S::PlayGame)
        .Method("EditLevel", &S::EditLevel)
        .Method("GotoHome", &S::GotoHome)
        .Method("ChancePage", &S::ChancePage)
        .Method("ResetKAyit", &S::ResetKAyit)
        .Method("ParaSay", &S::ParaSay)
        .Method("MagazaSatisParaAyarla", &S::MagazaSatisParaAyarla);
}

}  // namespace

void RegisterMetaComponents() {
    // The flag is a plain bool without a lock, so calls belong on one thread.
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a call made from within one of the
    // registrations below returns at once instead of starting the sequence again.
    done = true;
    UserLogin::RegisterAccountComponents();
    RegisterLevelTools();
    RegisterExtras();
    RegisterSoundManager();
    RegisterStartMenager();
    RegisterReklamComponents();
    // Registered without fields or methods, so content can name the component but has nothing to
    // set or call on it.
    ComponentRegistry::Register<LevelKaydirmaSound>("LevelKaydirmaSound");
    RegisterShopMenager();
    ComponentRegistry::Register<Satis>("Satis")
        .Field("GenelPara", &Satis::GenelPara)
        .Field("SatisGenelPara", &Satis::SatisGenelPara)
        .Method("ParaKaydet", &Satis::ParaKaydet)
        .Method("OpenGoodsList", &Satis::OpenGoodsList);
    // Validate is handed over as a function together with the resource it belongs to; this line
    // does not itself check the tables.
    engine::ContentCheck::RegisterValidator(ShopTables::kResource, ShopTables::Validate);
    // Standing behind the flag as well, this is called once however often the function is entered.
    ShopMenager::InstallCoinHooks();
}
