#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "meta/PlayerModel.h"
#include "meta/ShopTables.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The shop of the scene "shop" (on the scene object "GameMenager"): the stored tower on six anchors,
// the floor, weapon and bonus tabs, and every purchase. A purchase is checked and paid against the
// stored "para" and then refreshes the working balance, so coins that another writer added while the
// shop was open are never overwritten.
class ShopMenager : public engine::Component {
  public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kExitWaitSeconds = 0.55f;
    static constexpr float kMinimumLoadingSeconds = 0.8f;
    static constexpr float kResetCoins = 2000;
    static constexpr float kResetBonusStock = 3;

    // --- scene wiring ---
    // The six floor anchors, slot order; each is named with its slot after a "-" ("Kat-3").
    std::vector<engine::Ref<engine::GameObject>> kat_ekleme_noktasi;
    engine::Ref<engine::Text> genelParaText, shopGenelParaText;
    engine::Ref<engine::Text> katEkleParaText, katYukseltParaText, silahlarBuyParaText, bonuslarBuyParaText;
    engine::Ref<engine::Text> BonusKorumaText, BonusIksirText, BonusDondurmaText, BonusBombaText;
    engine::Ref<engine::Image> katlarBarMaske, silahlarHasarBarMaske, silahlarHizBarMaske;
    // What the state of the selection means, written by the shop: the floor tab's hint, what the upgrade
    // makes of the selected floor, and why the weapon button is covered.
    engine::Ref<engine::Text> katIpucuText, katYukseltSonucText, silahMaskeNotText;
    engine::Ref<engine::GameObject> PanelKule, PanelSilah, PanelBonus;
    engine::Ref<engine::GameObject> PanelKuleBtn, PanelSilahBtn, PanelBonusBtn;
    engine::Ref<engine::GameObject> PanelKuleKupru, PanelsilahKupru, PanelBonusKupru;
    engine::Ref<engine::GameObject> KatBig, KatMini, SilahBig, SilahMini, BonusBig, BonusMini, BonusTextBig,
        BonusTextMini;
    engine::Ref<engine::GameObject> btnKatEkleMaske, btnKatYukseltMaske, btnKatYukseltMaxMaske,
        btnSilahAlMaske;
    engine::Ref<engine::GameObject> PanelParaYetersiz, PanelMaxKat, PanelKeleSec, PanelMaxKule,
        PanelBasarisiz;
    engine::Ref<engine::GameObject> PanelSatis, PanelLoading;
    engine::Ref<engine::Animator> loadingSilahAnim, loadingMermiAnim, upPanelAnim, centerPanelAnim, kuleAnim;
    engine::AudioClipPtr BasariliIslemSesi, BasarisizliIslemSesi;
    float paraSayDuration = 0.5f;

    // --- working state ---
    ShopTables tables;
    PlayerModel pm;
    // Working coin balance, kept equal to the stored "para".
    float para = 0;
    bool kuleSecildimi = false;
    int aktifKule = 0;
    int secilenSilahId = 0;
    int secilenBonusId = 0;
    engine::Ref<engine::GameObject> aktifresmi;
    float timeLoadSahne = 0;
    bool sayfaYuklendimi = false;
    engine::Ref<engine::AudioSource> sesNesnesi;

    // The shop of the loaded scene: the component on the object named "GameMenager", or nullptr.
    static ShopMenager* Find();
    // Lets adverts and payments reach the shop's working balance and coin panel (installed at start-up).
    static void InstallCoinHooks();

    void Start() override;
    void Update() override;

    void PanelKuleAktive();
    void PanelSilahAktive();
    void PanelBonusAktive();
    void KatlarMiniBtn(int id);
    void SilahlarMiniBtn(int id);
    void BonuslarMiniBtn(int id);
    void KatEkle();
    void KatYukselt();
    void SilahEkle();
    void BonusEkle();
    void InfoMaxKat();
    void InfoKuleSec();
    void InfoMaxKule();
    void CloseInfoPanels();
    // The back key: closes the open message or coin shop, else leaves for the start menu.
    void BackKeyPressed();
    void OpenSatis();
    void CloseSatis();
    void PlayGame();
    void EditLevel();
    void GotoHome();
    void ChancePage(std::string page);
    void ResetKAyit();
    void ParaSay(float amount);
    void MagazaSatisParaAyarla(float amount);

    // Steps of opening and of the purchases, public for the coin panel and the hooks.
    void KuleyiKur();
    void ParaGoster();
    void BonuslariGoster();
    void SonrakiKatFiyat();
    void SilahfiyatGoster();
    // Fills the hint, the upgrade's result and the weapon cover's reason for the current selection.
    void SecimYazilariGoster();
    // The floor type's name with its number, in the current language ("Stone (type 1)").
    static std::string KatAdi(int floorType);
    // Selects a floor of the tower, as a touch on it does.
    void KatSec(engine::GameObject* floor);
    bool leaving() const { return leaving_; }

  private:
    // Affordable: the price is known and the balance holds it, nothing taken yet. NotStored: the item bought
    // could not be written, so no coins were taken.
    enum class Outcome { Affordable, Paid, TooFewCoins, NotForSale, NotStored };

    // Whether `price` is known and the stored balance holds it; takes nothing (WritePurchase does).
    Outcome CanAfford(std::optional<float> price, const std::string& item);
    // Writes a purchase: `storeItem` first (it answers whether the item was written), then the coins.
    Outcome WritePurchase(float price, const std::function<bool()>& storeItem);
    void Finish(Outcome outcome);
    void ParaEksilt(float price);
    void PlayClip(const engine::AudioClipPtr& clip);
    void ButtonSound();
    void ShowTab(int tab);
    void ShowPrice(const engine::Ref<engine::Text>& text, std::optional<float> price);
    bool SavePlayer();
    void RemoveTower();
    engine::GameObject* FloorAt(int slot) const;
    engine::GameObject* PlaceFloor(int slot, int floorType);
    void PlaceWeapon(engine::GameObject* floor, int weaponId);
    engine::Coroutine CountCoins(float from, float to);
    engine::Coroutine LoadPage(std::string page);

    engine::CoroutineId countId_ = 0;
    bool leaving_ = false;
};
