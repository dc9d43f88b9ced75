/*
 * Runs the menu from set-up to scene switch. Start prepares saved data, balance, level list and
 * switches; after that, taps and the back key drive the panels, and a move to a level or the shop
 * goes through ChancePage into the coroutine levelYuklseScyn. Once set, leaving_ is not cleared,
 * which keeps that exit single. Choices travel to later scenes and visits through Preferences. The
 * listeners added here hold an engine::Ref and check it when called, so one that fires after the
 * menu is gone does nothing.
 */
#include "meta/StartMenager.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "account/pay/CoinBalance.h"
#include "account/pay/WebPayRewardDialog.h"
#include "account/ui/AccountDialog.h"
#include "account/ui/LoginUIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/BackKey.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/SoundManager.h"

using engine::GameObject;
using engine::Log;
using engine::Preferences;

int StartMenager::toplamLevelSayisi = 0;

namespace {

// An unset reference is skipped, so a panel or icon may be left out of the content.
void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

// Gives null when the index is past the last child, so callers test the result; parent itself must
// not be null.
GameObject* Child(GameObject* parent, int index) {
    engine::Transform* t = parent->transform();
    return index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void StartMenager::Start() {
    if (engine::Button* about = ButtonAbout.get()) {
        engine::Ref<StartMenager> self(this);
        about->onClick.AddListener([self] {
            if (StartMenager* menu = self.get()) menu->OpenAccountCentre();
        });
    }
    // Coins bought on the payment page arrive while the menu is shown: the reward dialog announces them.
    SDialogManager::Instance().listener.OnDialogOpen(
        this, [self = engine::Ref<StartMenager>(this)](std::type_index type) {
            if (StartMenager* menu = self.get(); menu && type == typeid(UserLogin::WebPayRewardDialog))
                menu->ShowBalance();
        });
    Show(PanelLoading, false);
    Show(PanelSetting, false);
    Show(PanelQuit, false);
    Show(lockedTip, false);
    // First-run initialisation comes before the balance and the level list, which read stored
    // data.
    IlkKayit();
    ShowBalance();
    JsonYukle();
    if (engine::ScrollRect* list = panelRegt.get()) {
        // The position is restored after the list is built and before the listener is added, so
        // this call cannot reach LevelScrolSave.
        list->SetVerticalNormalizedPosition(Preferences::GetFloat(PrefKeys::levelScrol));
        engine::Ref<StartMenager> self(this);
        list->onValueChanged.AddListener([self](const engine::Vector2& position) {
            if (StartMenager* menu = self.get()) menu->LevelScrolSave(position);
        });
    }
    Ayarlar();
    if (SoundManager* sound = SoundManager::Instance) sound->MuzikSesiAyarla(kMusicVolume, true);
}

void StartMenager::Update() {
    // Take stands first in the condition, so it runs on each update, also while the menu is
    // leaving.
    if (!BackKey::Take() || leaving_) return;
    GameObject* quit = PanelQuit.get();
    // The panels are looked for among the siblings of PanelQuit; with PanelQuit unset the back key
    // does nothing here.
    engine::Transform* canvas = quit ? quit->transform()->parent() : nullptr;
    if (!canvas) return;
    // The topmost open panel (the last drawn) closes through its own close button, as a tap on it would;
    // a panel without one keeps the back key from asking to quit.
    for (int i = canvas->childCount() - 1; i >= 0; --i) {
        GameObject* panel = canvas->GetChild(i)->gameObject();
        // Only active siblings whose name starts with "Panel" count: rfind with position 0 matches
        // "PanelQuit" but not "QuitPanel". The loading panel is passed over, as it is not the
        // player's to close.
        if (!panel->activeSelf() || panel->name().rfind("Panel", 0) != 0 || panel == PanelLoading.get())
            continue;
        engine::Transform* close = panel->transform()->Find("Box/Close");
        if (!close) close = panel->transform()->Find("Close");
        if (auto* button = close ? close->gameObject()->GetComponent<engine::Button>() : nullptr)
            button->Click();
        return;
    }
    QuitPanelOpen();
}

void StartMenager::IlkKayit() {
    // The flag is read before SaveData::IlkKayit runs, so the value stored before this visit
    // decides whether pm is filled.
    if (Preferences::GetInt(PrefKeys::ilkkayit) != 1) pm = PlayerModel::FirstRun();
    SaveData::IlkKayit();
}

void StartMenager::ShowBalance() {
    if (engine::Text* text = para.get()) text->text = FloatText(UserLogin::CoinBalance::Read());
}

void StartMenager::JsonYukle() {
    GameObject* container = panelItems.get();
    if (!container) {
        Log::Error("StartMenager: panelItems is not set; the level list cannot be built");
        return;
    }
    engine::Transform* items = container->transform();
    for (int i = 0; i < items->childCount(); ++i) engine::Object::Destroy(items->GetChild(i)->gameObject());

    levelData = LevelDataList::LoadShipped();
    levelScore = SaveData::ReadLevelScore();
    toplamLevelSayisi = static_cast<int>(levelData.Levels.size());

    const int won = static_cast<int>(levelScore.LevelScores.size());
    // Scores are stored in level order, so their count splits the list. With 2 scores and 5
    // levels, levels 1 and 2 get their stars, level 3 is open without stars, and 4 and 5 are
    // locked. With as many scores as levels nothing is locked.
    for (int i = 0; i < toplamLevelSayisi; ++i) {
        if (i < won)
            AddOpenLevel(i + 1, levelScore.LevelScores[i].Star, true);
        else if (i == won)
            AddOpenLevel(i + 1, 0, false);
        else
            AddLockedLevel(i + 1);
    }
}

void StartMenager::SetLabel(GameObject* levelItem, int levelNo) {
    GameObject* label = Child(levelItem, 0);
    engine::Text* text = label ? label->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text)
        text->text = std::to_string(levelNo);
    else
        Log::Error("StartMenager: a level item has no number label as its child 0");
}

// Needs panelItems to be set, which JsonYukle checks before it calls. The prefab's layout matters:
// child 0 holds the number, children 1 to 3 the star pictures, and the root the Button.
void StartMenager::AddOpenLevel(int levelNo, int stars, bool hasStars) {
    GameObject* copy = engine::Object::Instantiate(item, panelItems->transform());
    if (!copy) return;
    copy->transform()->SetLocalScale({1, 1, 1});
    SetLabel(copy, levelNo);
    // Stars outside 1..3 show none; the level stays open.
    const int shown = hasStars && stars >= 1 && stars <= 3 ? stars : 0;
    // The star number is also the child index, because child 0 is the label: with 2 stars,
    // children 1 and 2 are switched on and 3 off.
    for (int star = 1; star <= 3; ++star)
        if (GameObject* picture = Child(copy, star)) picture->SetActive(star <= shown);
    auto* button = copy->GetComponent<engine::Button>();
    if (!button) {
        Log::Error("StartMenager: the open level item has no Button");
        return;
    }
    engine::Ref<StartMenager> self(this);
    button->onClick.AddListener([self, levelNo] {
        if (StartMenager* menu = self.get()) menu->LevelPlay(levelNo);
    });
}

// Unlike an open item, a locked one may lack a Button; it then just ignores taps. The listener
// keeps a Ref to the item as well, since a rebuild of the list destroys the items.
void StartMenager::AddLockedLevel(int levelNo) {
    GameObject* copy = engine::Object::Instantiate(itemLuck, panelItems->transform());
    if (!copy) return;
    copy->transform()->SetLocalScale({1, 1, 1});
    SetLabel(copy, levelNo);
    auto* button = copy->GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<StartMenager> self(this);
    engine::Ref<GameObject> levelItem(copy);
    button->onClick.AddListener([self, levelItem] {
        if (StartMenager* menu = self.get(); menu && levelItem.get())
            menu->LockedLevelTapped(levelItem.get());
    });
}

// The shake runs even when the tip box is missing. The tip names the same level whichever item was
// tapped: with 2 levels won it says 3, also for a tap on level 5.
void StartMenager::LockedLevelTapped(GameObject* levelItem) {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
    StartCoroutine(Shake(engine::Ref<GameObject>(levelItem)));
    GameObject* box = lockedTip.get();
    engine::Text* tip = box ? box->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!tip) return;
    // The first level not yet won is the one that opens the next.
    const int next = static_cast<int>(levelScore.LevelScores.size()) + 1;
    tip->text = engine::Localization::Format("menu.locked_tip", {std::to_string(next)});
    box->SetActive(true);
    // The raised counter marks this showing. After two quick taps the waits hold 1 and 2; the
    // first wakes, finds 2 and leaves the tip alone.
    StartCoroutine(HideTipLater(++tipsShown_));
}

engine::Coroutine StartMenager::Shake(engine::Ref<GameObject> levelItem) {
    // The item's children move, not the item: the list's layout places the item itself every frame.
    constexpr float kSeconds = 0.35f, kAmplitude = 10, kWaves = 4;
    std::vector<std::pair<engine::Ref<engine::UIRect>, engine::Vector2>> parts;
    if (GameObject* item = levelItem.get()) {
        engine::Transform* t = item->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* rect = t->GetChild(i)->gameObject()->GetComponent<engine::UIRect>())
                parts.emplace_back(engine::Ref<engine::UIRect>(rect), rect->anchoredPosition);
    }
    for (float time = 0; time < kSeconds; time += engine::Time::unscaledDeltaTime()) {
        // A sine of four waves that fades out linearly. At a sixteenth of the time the first wave
        // peaks, giving 10 * 1 * 15/16 = 9.375 units to the right.
        const float x = kAmplitude * std::sin(time / kSeconds * kWaves * 6.2831853f) * (1 - time / kSeconds);
        for (auto& [rect, home] : parts)
            if (engine::UIRect* r = rect.get()) r->anchoredPosition = {home.x + x, home.y};
        co_await engine::NextFrame();
    }
    // The last frame rarely lands on the end of the wave, so the remembered positions are written
    // back exactly. Refs are tested again because items can be destroyed between frames.
    for (auto& [rect, home] : parts)
        if (engine::UIRect* r = rect.get()) r->anchoredPosition = home;
}

engine::Coroutine StartMenager::HideTipLater(int shown) {
    co_await engine::WaitForSeconds(2);
    // A later tap restarted the tip: its own wait hides it.
    if (shown != tipsShown_) co_return;
    Show(lockedTip, false);
}

// The stored value 1 means on; anything else counts as off. Each pair of objects shows the
// opposite of the setting: sesOn is visible while sound is off, sesOff while it is on.
void StartMenager::Ayarlar() {
    SoundManager* sound = SoundManager::Instance;
    const bool sesAcik = Preferences::GetInt(PrefKeys::ses) == 1;
    Show(sesOn, !sesAcik);
    Show(sesOff, sesAcik);
    if (sound) sound->soundaktifmi = sesAcik;

    if (Preferences::GetInt(PrefKeys::muzik) == 1) {
        Show(muzikOn, false);
        Show(muzikOff, true);
        // The sound manager outlives the menu, so music may still be playing on a return here; it
        // is then not started again.
        if (sound && !sound->IsMusicOff() && sound->musicState != SoundManager::PlayingState::Playing)
            sound->PlayMusic(sound->background, true);
    } else {
        Show(muzikOn, true);
        Show(muzikOff, false);
    }
}

// leaving_ is tested here too, before the store, so a tap during the exit cannot change the level
// already chosen. The number is stored before ChancePage because the page name alone does not
// carry it.
void StartMenager::LevelPlay(int levelNo) {
    if (leaving_) return;
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
    Preferences::SetInt(PrefKeys::levelcpu, levelNo);
    ChancePage("level");
}

void StartMenager::LevelPlayFrom(int levelNo) {
    LevelPlay(levelNo);
}

void StartMenager::GotoShop() {
    ChancePage("shop");
}

void StartMenager::ChancePage(std::string page) {
    // One way out: a second tap during the exit would queue a second scene switch.
    if (leaving_) return;
    leaving_ = true;
    Show(MoreGamesIcon, false);
    for (const auto& anim : {towerAnim, centerAnim, leftAnim})
        if (engine::Animator* animator = anim.get()) animator->SetTrigger("start");
    // The coroutine takes the name by value, so the text stays valid after this method returns.
    StartCoroutine(levelYuklseScyn(std::move(page)));
}

engine::Coroutine StartMenager::levelYuklseScyn(std::string page) {
    co_await engine::WaitForSeconds(kExitAnimationSeconds);
    Show(PanelLoading, true);
    for (const auto& anim : {loadingSilahAnim, loadingMermiAnim})
        if (engine::Animator* animator = anim.get()) animator->SetBool("start", true);
    // One frame passes so that the loading panel can appear before the load starts.
    co_await engine::NextFrame();
    // The new scene replaces the menu as soon as it has loaded.
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(page);
    if (!load) co_return;
    // Ends when progress has reached 0.9 and the minimum time has added up: a load that gets there
    // after 0.3 s is still waited on until 0.8 s.
    while (!sayfaYuklendimi) {
        co_await engine::NextFrame();
        timeLoadSahne += engine::Time::deltaTime();
        if (load->progress() >= 0.9f && timeLoadSahne >= kMinimumLoadingSeconds) sayfaYuklendimi = true;
    }
}

// Called on scroll changes; only the vertical part is kept, which Start reads back on the next
// visit.
void StartMenager::LevelScrolSave(engine::Vector2 position) {
    Preferences::SetFloat(PrefKeys::levelScrol, position.y);
}

void StartMenager::SettingPanelOpen() {
    Show(PanelSetting, true);
}
void StartMenager::SettingPanelClose() {
    Show(PanelSetting, false);
}
void StartMenager::OnlinePanelOpen() {
    Show(PanelOnline, true);
}
void StartMenager::OnlinePanelClose() {
    Show(PanelOnline, false);
}
void StartMenager::QuitPanelOpen() {
    Show(PanelQuit, true);
}
void StartMenager::QuitPanelClose() {
    Show(PanelQuit, false);
}
void StartMenager::QuitGame() {
    // Settings are written out before the game ends.
    Preferences::Save();
    engine::Application::Quit();
}

// A stored value other than 1 turns into 1, so a missing setting becomes on. The click comes last,
// after the new setting has reached the sound manager.
void StartMenager::SesAcKapat() {
    const int yeni = Preferences::GetInt(PrefKeys::ses) == 1 ? 0 : 1;
    Show(sesOn, yeni == 0);
    Show(sesOff, yeni == 1);
    Preferences::SetInt(PrefKeys::ses, yeni);
    if (SoundManager* sound = SoundManager::Instance) {
        sound->soundaktifmi = yeni == 1;
        sound->ToggleSound();
        sound->ButtonSesiCal();
    }
}

void StartMenager::MuzikAcKapat() {
    if (Preferences::GetInt(PrefKeys::muzik) == 1) {
        Show(muzikOn, true);
        Show(muzikOff, false);
        Preferences::SetInt(PrefKeys::muzik, 0);
    } else {
        Show(muzikOn, false);
        Show(muzikOff, true);
        Preferences::SetInt(PrefKeys::muzik, 1);
    }
    if (SoundManager* sound = SoundManager::Instance) sound->ToggleMusic();
}

void StartMenager::OnDestroy() {
    // Start registered the dialog listener under this pointer; the same key removes it, as the
    // dialog manager's list is not owned by the menu.
    SDialogManager::Instance().listener.Remove(this);
}

void StartMenager::OpenAccountCentre() {
    UserLogin::LoginUIManager::OpenDialog<UserLogin::AccountDialog>();
}
