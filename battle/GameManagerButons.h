#pragma once
#include <string>

#include "battle/BattleOutcome.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

struct LevelScore;

// The battle's result and pause controller, on the "GameMenager" scene object: pays the reward, shows
// the win or loss panel with its sounds and stars, records the stars, and owns the pause panel and the
// buttons that leave the battle.
class GameManagerButons : public engine::Component {
  public:
    // True while the battle takes taps, false while the pause panel is open.
    static bool isPause;

    bool kazandimi = false;
    engine::Ref<engine::GameObject> PusePanel, WinPanel, LoosePanel, DevamiGalecek;
    engine::Ref<engine::GameObject> star1, star2, star3;
    engine::Ref<engine::GameObject> winParaText, looseParaText;
    // Under the amount: the level reward and the coins collected in the battle, apart.
    engine::Ref<engine::GameObject> winDetailText, looseDetailText;
    engine::Ref<engine::GameObject> devamiGelecekText;
    engine::Ref<engine::GameObject> playNextButton;
    // The pause button of the battle; hidden once the result is decided.
    engine::Ref<engine::GameObject> pauseButton;
    engine::AudioClipPtr winSound, louseSound, star_1_sound, star_2_sound, star_3_sound;

    // How this battle ended; not decided until Kazandiniz or Kaybettiniz has run.
    const BattleOutcome& Outcome() const { return outcome_; }

    void Awake() override;
    // The back key: pauses the running battle, resumes the paused one; after the result it does nothing.
    void Update() override;

    void Kazandiniz(int star, float totalCoin, int levelNo, int dusmanKatSayisi);
    void Kaybettiniz(float totalCoin, int dusmanKatSayisi);
    // Does nothing once the result is decided: the result panel stays in front and keeps animating.
    void Pause();
    void Play();
    void RePlay();
    void GotoShop();
    void GotoHome();
    void LevelAc(std::string lvlAd);

    static int LevelParasiHesapla(int n);
    static int LevelParasiHesaplaKaybettiniz(int n);
    // Records a win in the score list; answers false (and logs) when the list does not hold the
    // entries of the levels before `levelNo`, so entry i always belongs to level i+1.
    static bool YildizKaydet(LevelScore& score, int levelNo, int star);

  private:
    BattleOutcome outcome_;
    engine::Coroutine YildizAnimasyonu(int star);
    void OyunSonu();
    void PlayResultSound(const engine::AudioClipPtr& clip, float volume);
    void Leave(const char* scene);
    void OnDecided();
    void ShowReward(engine::GameObject* amount, engine::GameObject* detail, int levelReward, float collected);
    // Writes the breakdown again once a watched video has added to the reward.
    void FollowVideoReward();
    bool leaving_ = false;  // this controller has started a way out
    // The reward on the result panel, apart, and what videos have added to it so far.
    struct ShownReward {
        engine::GameObject* detail = nullptr;
        int levelReward = 0;
        float collected = 0;
        float video = 0;
    } shownReward_;
};
