#include "battle/GameManagerButons.h"

#include "battle/BattleSound.h"
#include "battle/BattleText.h"
#include "battle/GameMenager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"

using engine::GameObject;

bool GameManagerButons::isPause = true;

namespace {
void Show(const engine::Ref<GameObject>& object, bool show) {
    if (GameObject* go = object.get()) go->SetActive(show);
}
}  // namespace

void GameManagerButons::Awake() {
    isPause = true;
    for (auto* star : {&star1, &star2, &star3}) Show(*star, false);
    Show(WinPanel, false);
    Show(LoosePanel, false);
    Show(PusePanel, false);
}

int GameManagerButons::LevelParasiHesapla(int n) { return n >= 0 && n <= 5 ? 50 + 10 * n : 0; }

int GameManagerButons::LevelParasiHesaplaKaybettiniz(int n) {
    static constexpr int kLoss[] = {10, 15, 20, 30, 40, 50};
    return n >= 0 && n <= 5 ? kLoss[n] : 0;
}

bool GameManagerButons::YildizKaydet(LevelScore& score, int levelNo, int star) {
    int count = static_cast<int>(score.LevelScores.size());
    if (count == levelNo - 1) {
        score.LevelScores.push_back({levelNo, star, 100});
        return true;
    }
    if (levelNo >= 1 && levelNo <= count) {
        LevelScoreItem& entry = score.LevelScores[levelNo - 1];
        if (entry.Star < star) entry.Star = star;
        return true;
    }
    engine::Log::Warning("GameManagerButons: level " + std::to_string(levelNo) + " won, but the score list holds " +
                         std::to_string(count) + " entries; the list is left as it is");
    return false;
}

void GameManagerButons::Kazandiniz(int star, float totalCoin, int levelNo, int dusmanKatSayisi) {
    // The last level of the shipped list: the more-levels-coming panel follows.
    int levelCount = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    if (levelCount == engine::Preferences::GetInt(PrefKeys::levelcpu)) {
        Invoke("OyunSonu", 5, [this] { OyunSonu(); });
        Show(playNextButton, false);
    }
    kazandimi = true;
    BattleSound::MuzikSesiAyarla(0, false);
    if (BattleSound::SoundOn()) PlayResultSound(winSound, 0.25f);
    float shown = static_cast<float>(LevelParasiHesapla(dusmanKatSayisi)) + totalCoin;
    SaveData::AddCoins(shown);
    Show(WinPanel, true);
    BattleText::Set(winParaText.get(), FloatText(shown));
    StartCoroutine(YildizAnimasyonu(star));

    LevelScore score = SaveData::ReadLevelScore();
    if (YildizKaydet(score, levelNo, star)) SaveData::WriteLevelScore(score);

    GameMenager* gm = GetComponent<GameMenager>();
    outcome_ = {true, true, star, shown, gm ? gm->BattleSeconds() : 0};
}

engine::Coroutine GameManagerButons::YildizAnimasyonu(int star) {
    co_await engine::WaitForSeconds(2);
    if (star >= 1) {
        Show(star1, true);
        if (BattleSound::SoundOn()) PlayResultSound(star_1_sound, 0.8f);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (star >= 2) {
        Show(star2, true);
        if (BattleSound::SoundOn()) PlayResultSound(star_2_sound, 0.8f);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (star >= 3) {
        Show(star3, true);
        if (BattleSound::SoundOn()) PlayResultSound(star_3_sound, 0.8f);
    }
}

void GameManagerButons::OyunSonu() {
    Show(WinPanel, false);
    Show(DevamiGalecek, true);
    Show(devamiGelecekText, false);
    Invoke("DevamiGelecekYazisi", 7, [this] { Show(devamiGelecekText, true); });
}

void GameManagerButons::Kaybettiniz(float totalCoin, int dusmanKatSayisi) {
    kazandimi = false;
    BattleSound::MuzikSesiAyarla(0, false);
    Invoke("OyunBittiSesi", 0.5f, [this] {
        if (BattleSound::SoundOn()) PlayResultSound(louseSound, 0.5f);
    });
    float shown = static_cast<float>(LevelParasiHesaplaKaybettiniz(dusmanKatSayisi)) + totalCoin;
    SaveData::AddCoins(shown);
    BattleText::Set(looseParaText.get(), FloatText(shown));
    Show(LoosePanel, true);

    GameMenager* gm = GetComponent<GameMenager>();
    outcome_ = {true, false, 0, shown, gm ? gm->BattleSeconds() : 0};
}

void GameManagerButons::Pause() {
    engine::Time::SetTimeScale(0);
    Show(PusePanel, true);
    isPause = false;
}

void GameManagerButons::Play() {
    engine::Time::SetTimeScale(1);
    Show(PusePanel, false);
    isPause = true;
}

void GameManagerButons::Leave(const char* scene) {
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(scene);
}

void GameManagerButons::RePlay() { Leave("level"); }
void GameManagerButons::GotoShop() { Leave("shop"); }
void GameManagerButons::GotoHome() { Leave("start"); }

void GameManagerButons::LevelAc(std::string lvlAd) {
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(lvlAd);
}

void GameManagerButons::PlayResultSound(const engine::AudioClipPtr& clip, float volume) {
    if (!clip) return;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = false;
    source->volume = volume;
    source->Play();
}
