/*
 * Ends the battle, pays for it and controls its pause. Kazandiniz and Kaybettiniz each pay coins,
 * fill a result panel, store outcome_ and finish with OnDecided; from then on Pause refuses and
 * Update merely follows the video reward. Pause and Play switch the time scale and the static
 * isPause together, and GameMenager reads that flag before it takes taps. RePlay, GotoShop,
 * GotoHome and LevelAc all pass through Leave, which lets one of them load a scene.
 */
#include "battle/GameManagerButons.h"

#include "battle/BattleSound.h"
#include "battle/BattleText.h"
#include "battle/GameMenager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "meta/BackKey.h"
#include "meta/FloatText.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/SaveData.h"

using engine::GameObject;

// Being static, the flag outlives the scene, so each battle depends on Awake to set it.
bool GameManagerButons::isPause = true;

namespace {
void Show(const engine::Ref<GameObject>& object, bool show) {
    if (GameObject* go = object.get()) go->SetActive(show);
}
}  // namespace

// isPause is set again because Leave does not touch it: a battle left from the pause panel ends
// with false, and GameMenager::Update would ignore taps in the next one.
void GameManagerButons::Awake() {
    isPause = true;
    for (auto* star : {&star1, &star2, &star3}) Show(*star, false);
    Show(WinPanel, false);
    Show(LoosePanel, false);
    Show(PusePanel, false);
}

void GameManagerButons::Update() {
    if (outcome_.decided) FollowVideoReward();
    // On the way out the next scene must not start paused.
    if (!BackKey::Take() || outcome_.decided || leaving_) return;
    if (isPause)
        Pause();
    else
        Play();
}

// Shows the sum in amount and its parts in detail: 70 for the level and 5 collected give 75 above,
// 70 and 5 below. shownReward_ keeps the parts for FollowVideoReward, with the video part starting
// at 0.
void GameManagerButons::ShowReward(GameObject* amount, GameObject* detail, int levelReward, float collected) {
    BattleText::Set(amount, "+" + FloatText(static_cast<float>(levelReward) + collected));
    BattleText::Set(detail, engine::Localization::Format(
                                "battle.reward_detail", {std::to_string(levelReward), FloatText(collected)}));
    shownReward_ = {detail, levelReward, collected, 0};
}

// Runs in each frame after the result, but formats the text only when videoOdulu differs from the
// value last written.
void GameManagerButons::FollowVideoReward() {
    ReklamMenagerLevel* level = ReklamMenagerLevel::Find();
    if (!level || level->videoOdulu == shownReward_.video) return;
    shownReward_.video = level->videoOdulu;
    BattleText::Set(shownReward_.detail, engine::Localization::Format(
                                             "battle.reward_video", {std::to_string(shownReward_.levelReward),
                                                                     FloatText(shownReward_.collected),
                                                                     FloatText(shownReward_.video)}));
}

// Both results call this last, after outcome_ is set, so Pause can no longer bring back the panel
// hidden here.
void GameManagerButons::OnDecided() {
    Show(pauseButton, false);
    Show(PusePanel, false);
    // The bonus buttons can no longer be used, and the result panel stands over the bar they sit in.
    if (GameMenager* gm = GetComponent<GameMenager>())
        for (const auto* panel : {&gm->kalkanPanel, &gm->iksirPanel, &gm->dondurmaPanel, &gm->bombaPanel})
            Show(*panel, false);
}

// n is the level's dusmanKatSayisi: 0 pays 50, 3 pays 80, 5 pays 100, and anything outside 0 to 5
// pays nothing.
int GameManagerButons::LevelParasiHesapla(int n) {
    return n >= 0 && n <= 5 ? 50 + 10 * n : 0;
}

int GameManagerButons::LevelParasiHesaplaKaybettiniz(int n) {
    static constexpr int kLoss[] = {10, 15, 20, 30, 40, 50};
    return n >= 0 && n <= 5 ? kLoss[n] : 0;
}

// With four entries stored, level 5 is appended, level 3 can raise the stars of entry 2 but not
// lower them, and level 7 is refused because it would leave a gap.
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
    engine::Log::Warning("GameManagerButons: level " + std::to_string(levelNo) +
                         " won, but the score list holds " + std::to_string(count) +
                         " entries; the list is left as it is");
    return false;
}

void GameManagerButons::Kazandiniz(int star, float totalCoin, int levelNo, int dusmanKatSayisi) {
    // The last level of the shipped list: the more-levels-coming panel follows.
    int levelCount = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    if (levelCount == engine::Preferences::GetInt(PrefKeys::levelcpu)) {
        // The stars are done after about three seconds, so five leave time to see them before
        // OyunSonu swaps the panel.
        Invoke("OyunSonu", 5, [this] { OyunSonu(); });
        Show(playNextButton, false);
    }
    kazandimi = true;
    BattleSound::MuzikSesiAyarla(0, false);
    if (BattleSound::SoundOn()) PlayResultSound(winSound, 0.25f);
    const int levelReward = LevelParasiHesapla(dusmanKatSayisi);
    float shown = static_cast<float>(levelReward) + totalCoin;
    SaveData::AddCoins(shown);
    Show(WinPanel, true);
    ShowReward(winParaText.get(), winDetailText.get(), levelReward, totalCoin);
    StartCoroutine(YildizAnimasyonu(star));

    LevelScore score = SaveData::ReadLevelScore();
    if (YildizKaydet(score, levelNo, star)) SaveData::WriteLevelScore(score);

    GameMenager* gm = GetComponent<GameMenager>();
    // RefereeTick fixes the end time before it calls here, so BattleSeconds gives the finished
    // length.
    outcome_ = {true, true, star, shown, gm ? gm->BattleSeconds() : 0};
    OnDecided();
}

// Stars appear 2, 2.5 and 3 seconds in. The waits pass whatever the count is; with star = 2 the
// third just stays hidden as Awake left it.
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
    const int levelReward = LevelParasiHesaplaKaybettiniz(dusmanKatSayisi);
    float shown = static_cast<float>(levelReward) + totalCoin;
    SaveData::AddCoins(shown);
    ShowReward(looseParaText.get(), looseDetailText.get(), levelReward, totalCoin);
    Show(LoosePanel, true);

    GameMenager* gm = GetComponent<GameMenager>();
    outcome_ = {true, false, 0, shown, gm ? gm->BattleSeconds() : 0};
    OnDecided();
}

void GameManagerButons::Pause() {
    if (outcome_.decided || leaving_) return;
    engine::Time::SetTimeScale(0);
    Show(PusePanel, true);
    isPause = false;
}

void GameManagerButons::Play() {
    engine::Time::SetTimeScale(1);
    Show(PusePanel, false);
    isPause = true;
}

// The pause panel can be left at time scale 0, hence the reset to 1 before loading. leaving_ also
// stops Pause and the back key from then on.
void GameManagerButons::Leave(const char* scene) {
    // One way out per battle, shared with the manager's own leaving buttons.
    GameMenager* gm = GetComponent<GameMenager>();
    if (gm ? !gm->BeginLeave() : leaving_) return;
    leaving_ = true;
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(scene);
}

void GameManagerButons::RePlay() {
    Leave("level");
}
void GameManagerButons::GotoShop() {
    Leave("shop");
}
void GameManagerButons::GotoHome() {
    Leave("start");
}

void GameManagerButons::LevelAc(std::string lvlAd) {
    Leave(lvlAd.c_str());
}

// A new source for each sound lets it play over the others instead of replacing their clip.
void GameManagerButons::PlayResultSound(const engine::AudioClipPtr& clip, float volume) {
    if (!clip) return;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = false;
    source->volume = volume;
    source->Play();
}
