#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "meta/LevelDataList.h"
#include "meta/LevelScore.h"
#include "meta/PlayerModel.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

// The start menu of the scene "start": first-run initialisation, the coin balance, the level list built
// from the shipped levels and the won levels' stars, the settings, online and loading panels, and the
// way out to a level or the shop behind a short exit animation.
class StartMenager : public engine::Component {
  public:
    // Seconds the exit animation plays before the loading panel shows.
    static constexpr float kExitAnimationSeconds = 0.4f;
    // Shortest time the loading wait lasts.
    static constexpr float kMinimumLoadingSeconds = 0.8f;
    static constexpr float kMusicVolume = 0.5f;

    // Number of levels in the shipped list, as of the last time the list was built; read by the battle.
    static int toplamLevelSayisi;

    engine::Ref<engine::Text> para;
    engine::Ref<engine::ScrollRect> panelRegt;
    engine::Ref<engine::GameObject> panelItems;
    engine::Prefab item;
    engine::Prefab itemLuck;
    engine::Ref<engine::Animator> towerAnim;
    engine::Ref<engine::Animator> centerAnim;
    engine::Ref<engine::Animator> leftAnim;
    engine::Ref<engine::Animator> loadingSilahAnim;
    engine::Ref<engine::Animator> loadingMermiAnim;
    engine::Ref<engine::GameObject> PanelLoading;
    engine::Ref<engine::GameObject> PanelSetting;
    engine::Ref<engine::GameObject> PanelOnline;
    // The short "win level N first" line a tap on a locked level shows.
    engine::Ref<engine::GameObject> lockedTip;
    // Asks before the back key leaves the game.
    engine::Ref<engine::GameObject> PanelQuit;
    engine::Ref<engine::GameObject> MoreGamesIcon;
    engine::Ref<engine::GameObject> sesOn;
    engine::Ref<engine::GameObject> sesOff;
    engine::Ref<engine::GameObject> muzikOn;
    engine::Ref<engine::GameObject> muzikOff;
    engine::Ref<engine::Button> ButtonAbout;

    // Filled only when this visit ran the first-run initialisation.
    PlayerModel pm;
    LevelDataList levelData;
    LevelScore levelScore;
    float timeLoadSahne = 0;
    bool sayfaYuklendimi = false;

    void Start() override;
    void OnDestroy() override;
    // The back key closes the top panel; with none open it asks whether to quit.
    void Update() override;

    void LevelPlay(int levelNo);
    void LevelPlayFrom(int levelNo);
    void GotoShop();
    void ChancePage(std::string page);
    void LevelScrolSave(engine::Vector2 position);
    void SettingPanelOpen();
    void SettingPanelClose();
    void OnlinePanelOpen();
    void OnlinePanelClose();
    void QuitPanelOpen();
    void QuitPanelClose();
    void QuitGame();
    void SesAcKapat();
    void MuzikAcKapat();

    void IlkKayit();
    // Rebuilds the level list.
    void JsonYukle();
    // Shows the switches as stored and hands the settings to the sound manager.
    void Ayarlar();
    // True from the first ChancePage on: the menu is on its way out.
    bool leaving() const { return leaving_; }

  private:
    void AddOpenLevel(int levelNo, int stars, bool hasStars);
    void AddLockedLevel(int levelNo);
    // A tap on a locked level: the item shakes and the tip names the level to win first.
    void LockedLevelTapped(engine::GameObject* levelItem);
    engine::Coroutine Shake(engine::Ref<engine::GameObject> levelItem);
    engine::Coroutine HideTipLater(int shown);
    int tipsShown_ = 0;
    static void SetLabel(engine::GameObject* levelItem, int levelNo);
    void OpenAccountCentre();
    void ShowBalance();
    engine::Coroutine levelYuklseScyn(std::string page);

    bool leaving_ = false;
};
