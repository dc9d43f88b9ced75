#include "meta/MetaComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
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
#include "meta/MoreGames.h"
#include "meta/LevelOlusturemKodu.h"
#include "meta/Levelekleme.h"
#include "meta/ShopPlaceholder.h"
#include "meta/SoundManager.h"
#include "meta/StartMenager.h"

using engine::ComponentRegistry;

namespace {

// A track is a clip path ("sounds/muzik_menu") or {"clip": path}.
bool ReadSound(const nlohmann::json& j, SoundManager::Sound& out, engine::FieldContext& ctx) {
    if (j.is_object()) {
        if (!j.contains("clip")) return ctx.Error("a sound needs a \"clip\""), false;
        return engine::FieldCodec<engine::AudioClipPtr>::Read(j["clip"], out.clip, ctx);
    }
    return engine::FieldCodec<engine::AudioClipPtr>::Read(j, out.clip, ctx);
}

bool ReadTracks(SoundManager& manager, const nlohmann::json& j, engine::FieldContext& ctx) {
    if (!j.is_array()) return ctx.Error("background_1 must be a list of sounds"), false;
    manager.background_1.clear();
    bool ok = true;
    for (const auto& track : j) {
        SoundManager::Sound sound;
        ok = ReadSound(track, sound, ctx) && ok;
        manager.background_1.push_back(sound);
    }
    return ok;
}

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
        .Method("SesAcKapat", &StartMenager::SesAcKapat)
        .Method("MuzikAcKapat", &StartMenager::MuzikAcKapat);
}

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
    ComponentRegistry::Register<DrapDoun>("DrapDoun");
    ComponentRegistry::Register<LevelOlusturemKodu>("LevelOlusturemKodu");
}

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
    ComponentRegistry::Register<MoreGames>("MoreGames")
        .Field("PanelGames", &MoreGames::PanelGames)
        .Field("GamesIcon", &MoreGames::GamesIcon)
        .Field("GameEklenmeAlani", &MoreGames::GameEklenmeAlani)
        .Method("OpenGames", &MoreGames::OpenGames)
        .Method("CloseGames", &MoreGames::CloseGames)
        .Method("GoToGame", &MoreGames::GoToGame);
    ComponentRegistry::Register<DilAyarları>("DilAyarları")
        .Method("DilLeftOk", &DilAyarları::DilLeftOk)
        .Method("DilRightOk", &DilAyarları::DilRightOk);
    ComponentRegistry::Register<GunlukOdul>("GunlukOdul")
        .Field("PanelGunlukOdul", &GunlukOdul::PanelGunlukOdul)
        .Method("OpenGunlukOdul", &GunlukOdul::OpenGunlukOdul)
        .Method("CloseGunlukOdul", &GunlukOdul::CloseGunlukOdul);
}

}  // namespace

void RegisterMetaComponents() {
    RegisterLevelTools();
    RegisterExtras();
    RegisterSoundManager();
    RegisterStartMenager();
    ComponentRegistry::Register<LevelKaydirmaSound>("LevelKaydirmaSound");
    ComponentRegistry::Register<ShopPlaceholder>("ShopPlaceholder")
        .Field("genelParaText", &ShopPlaceholder::genelParaText)
        .Method("GotoHome", &ShopPlaceholder::GotoHome);
}
