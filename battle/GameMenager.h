#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"
#include "meta/LevelDataList.h"
#include "meta/PlayerModel.h"

// The battle scene's manager (scene object "GameMenager"): builds both towers, sets the difficulty,
// referees the battle in the physics step, redraws the strength bars, counts the coins of destroyed
// enemy floors, runs the level-1 tutorial hands and offers the navigation of the result panels.
class GameMenager : public engine::Component {
  public:
    static constexpr int kAnchors = 6;

    // --- scene wiring ---
    std::vector<engine::Ref<engine::GameObject>> kat_ekleme_noktasi;
    std::vector<engine::Ref<engine::GameObject>> dusman_kat_ekleme_noktasi;
    int loadedLevelCPU = 1;
    std::vector<engine::Ref<engine::GameObject>> bgLer;
    engine::Ref<engine::GameObject> PanelUI;
    engine::Ref<engine::GameObject> GiftPozisyon;
    engine::Ref<engine::GameObject> BombaBaslangicefekNoktasi;
    engine::Ref<engine::GameObject> KalkanText, IksirText, DondurmaText, BombaText;
    engine::Ref<engine::GameObject> kalkanPanel, iksirPanel, dondurmaPanel, bombaPanel;
    // The note a tap on a bonus with none in stock shows for a moment, and its text. A button whose stock
    // is 0 shows its child "bos", the empty look.
    engine::Ref<engine::GameObject> bonusYokIpucu, bonusYokYazi;
    static constexpr float kBonusYokSaniye = 2.5f;
    // The short sound of a selection dropped by a tap on nothing.
    engine::AudioClipPtr secimIptalSesi;
    float korumaTimerEfegiSuresi = 10, iksirTimerEfegiSuresi = 10, dondurmaTimerEfegiSuresi = 10,
          bombaTimerEfegiSuresi = 10;
    int dondurmaEfegiSuresi = 5;
    engine::Ref<engine::GameObject> Player_bar_maske, Dusman_bar_maske;
    engine::Ref<engine::GameObject> hendBen, hendDusman, hendOyunBitti;
    engine::Ref<engine::GameObject> parasay;
    // Shows "Level N" for the level being played.
    engine::Ref<engine::GameObject> levelText;
    float duration = 0.5f;

    // --- working state ---
    LevelDataList levelData;
    PlayerModel pm;
    float PlayerPowerToplam = 0;
    float PlayerPowerToplamGO = 0;
    float DusmanPowerToplam = 0;
    bool katlarDuzenlendi = false;
    float totalCoin = 0;
    int yenilmeSayisi = 0;
    int selectedBonusIndex = -1;
    engine::RaycastHit2D hit;
    int dusmanKatSayisi = 0;
    float detatimeKontrolu = 0;
    bool oyunBitti = false;

    // --- class-wide, surviving scene reloads ---
    static int zorluk;
    static float PlayerPower;
    static float DusmanPower;

    // The manager of the running battle, found by its scene name; nullptr outside a battle.
    static GameMenager* Find();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Set-up steps, in the order Start runs them.
    void LevelBul();
    void LoadJson();
    void PlayerOku();
    void KatlariEklePlayer();
    void DusmanKatlariEkle();
    void ZorlukYildizAyarla();
    void CoinBaslat();
    void HowtoplayStart();
    void MuzikAyarla();

    // The tap steps of this frame's ray cast.
    void RaykestBul();
    void KulelerTiklandi();
    void ParmakDolasiyor();
    void HedefKulereTiklandimi();
    void HowtoplaySelectedTower();
    void HowtoplaySelectedDusman();
    // End-of-battle tutorial step.
    void OyunBitti();

    void CoinSay(float para);
    engine::Coroutine CountTo(int target);

    // The buttons that leave the battle act once per battle: the first tap wins, later taps (before the
    // next scene has loaded) do nothing. True for the first caller only.
    bool BeginLeave();

    void NextLevel();
    void ReplayLevel();
    void SelectLevel();
    void LevelAc();
    void SelectLevelGameOver();

    // The four bonus buttons (bonus ids 0 shield, 1 potion, 2 freeze, 3 bomb); the argument has no effect.
    void KalkanTimer(int saniye);
    void IksirTimer(int saniye);
    void DondurmaTimer(int saniye);
    void BombaTimer(int saniye);
    // Selects bonus `k` when its stock is above 0; tapping the selected bonus again deselects it. With
    // none in stock the tap says how to get more.
    void BonusSec(int k);
    // Plays secimIptalSesi once, however many weapons let go in this frame (sound on only).
    void SecimIptalSesi();
    // The name of bonus `k` in the current language ("Shield").
    static std::string BonusAdi(int k);
    void BonusGoster();
    void TimerBgTemizle();
    void TimerlerBaslat();
    // Restarts the manager object's own clip (the bonus tune) when sound is on.
    void PlayBounusMusic();
    // Takes one from the stock of bonus `k` (never below 0) and refreshes the stock texts.
    void StokAzalt(int k);
    // The preference key holding the stock of bonus `k`; nullptr outside 0..3.
    static const char* BonusKey(int k);

    // Stars for the player's strength left (`left` of `total`).
    static int StarsFor(float left, float total);
    // Local y of a strength bar's mask: 0.5 full, -1.25 empty (also when the total is 0).
    static float BarY(float power, float total);
    // Engine seconds from set-up to the decision (or to now while the battle runs).
    float BattleSeconds() const;

  private:
    bool leaving_ = false;
    void RefereeTick();
    void UpdateBars();
    // Sum of the strengths of the floors standing on the anchors; an anchor without a floor adds nothing.
    template <class Floor>
    static float MeasurePower(const std::vector<engine::Ref<engine::GameObject>>& anchors);
    void LoadSceneLogged(const char* scene);
    engine::Coroutine LoadProgress(const char* scene);
    // A bonus button's countdown overlay, emptying over `seconds`.
    engine::Coroutine Countdown(engine::GameObject* overlay, float seconds);
    void ShowHand(engine::GameObject* hand, bool show);
    // The enemy-tap step of the freeze and the bomb on the tapped enemy floor.
    void BombaGonder(engine::GameObject* floor);
    void Dondur(engine::GameObject* floor);
    engine::GameObject* BuildOn(engine::GameObject* anchor, const std::string& floorPath,
                                const std::string& weaponPath, float& strength);

    // Shows the note that bonus `k` is used up, for kBonusYokSaniye.
    void BosBonusIpucu(int k);

    double startTime_ = 0;
    double endTime_ = -1;
    int bonusYokGosterim_ = 0;
    uint64_t secimIptalKaresi_ = ~0ull;  // the frame the deselection sound last played in  // counts the
                                         // notes shown, so an older one's timer leaves a newer one up
};
