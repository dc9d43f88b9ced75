/*
 * Works the start scene the way a player does, with buttons, switches, scrolling and scene
 * changes, and checks the screen, the stored preferences and the shared SoundManager afterwards.
 * Open loads the scene and runs a frame, so scores and settings that the menu should show have to
 * be written before it. The helpers turn the level list into short strings such as "3 1 0 L". The
 * menu goes with its scene and has to be looked up again after a reload, while the SoundManager
 * stays the same across scene changes.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "account/pay/WebPayRewardDialog.h"
#include "account/ui/AccountDialog.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fui/GRoot.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SDialogManager.h"
#include "meta/LevelDataList.h"
#include "meta/SaveData.h"
#include "meta/StartMenager.h"

using engine::Animator;
using engine::GameObject;
using engine::Preferences;

namespace {

class StartMenagerTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        levelCount = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
        // The battle scene is not part of these tests: "level" opens an empty stand-in.
        std::string file = folder_ + "/level.json";
        if (FILE* f = std::fopen(file.c_str(), "w")) {
            std::fputs(R"({"name": "level", "objects": []})", f);
            std::fclose(f);
        }
        engine::SceneManager::RegisterScene("level", file);
    }

    // Loads the scene at once and gives it one frame, so the list is built and the settings are
    // applied when the menu is returned. Null means that the scene has no StartMenager.
    StartMenager* Open() {
        engine::SceneManager::LoadSceneNow("start");
        world->RunFrames(1);
        return Menu();
    }
    // Searches again on each call, so it finds the menu of the scene that is loaded now.
    StartMenager* Menu() {
        GameObject* go = Find("StartMenager");
        return go ? go->GetComponent<StartMenager>() : nullptr;
    }
    // A returning player whose won levels have these stars.
    void WonLevels(const std::vector<int>& stars) {
        // The scores are written after this call so that it cannot replace them. Entries are
        // numbered from 1: stars {3, 1} give level 1 three stars and level 2 one star, both with a
        // score of 100.
        SaveData::IlkKayit();
        LevelScore score;
        for (size_t i = 0; i < stars.size(); ++i)
            score.LevelScores.push_back({static_cast<int>(i) + 1, stars[i], 100});
        SaveData::WriteLevelScore(score);
    }
    // Leaves out children that are already being destroyed, since they can still hang under the
    // panel and would make the count too high.
    std::vector<GameObject*> Items(StartMenager* menu) {
        std::vector<GameObject*> out;
        engine::Transform* t = menu->panelItems->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (!t->GetChild(i)->gameObject()->IsDestroying()) out.push_back(t->GetChild(i)->gameObject());
        return out;
    }
    // Relies on the label being the item's first child. The "?" makes a missing text component
    // fail the comparison without a crash.
    static std::string Label(GameObject* item) {
        auto* text = item->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
        return text ? text->text : "?";
    }
    // "L" for a locked level, else the number of stars shown.
    static std::string State(GameObject* item) {
        // A locked level wears a lock (and answers a tap with a tip, not a battle).
        if (item->transform()->Find("Lock")) return "L";
        // Children 1 to 3 are the stars, right after the label at 0. An active star adds 1, so the
        // sum is the number shown.
        int shown = 0;
        for (int star = 1; star <= 3; ++star)
            shown += item->transform()->GetChild(star)->gameObject()->activeSelf();
        return std::to_string(shown);
    }
    // Joins the first `count` states with spaces. A list that is too short gives a shorter string,
    // so the comparison fails and nothing is read past the end.
    std::string States(StartMenager* menu, size_t count) {
        std::string out;
        std::vector<GameObject*> items = Items(menu);
        for (size_t i = 0; i < count && i < items.size(); ++i) out += (i ? " " : "") + State(items[i]);
        return out;
    }
    // Also false when the object is gone, so a false result does not prove that it exists and is
    // hidden.
    static bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Runs frames until the active scene is `scene`, at most `seconds`.
    bool RunUntilScene(const std::string& scene, double seconds) {
        // Counts a frame as 1/60 s. The check after the loop is needed for a change made by the
        // very last frame.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (engine::SceneManager::activeSceneName() == scene) return true;
            world->RunFrames(1);
        }
        return engine::SceneManager::activeSceneName() == scene;
    }

    // Taken from the shipped level list, so the expectations follow when levels are added or
    // removed.
    int levelCount = 0;
};

TEST_F(StartMenagerTest, FirstStartOpensOnlyLevelOneWithTheStartingBalanceAtTheTop) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    // Makes sure that there are locked levels to look at and that the indexes used below exist.
    ASSERT_GT(levelCount, 3);
    EXPECT_EQ(StartMenager::toplamLevelSayisi, levelCount);
    std::vector<GameObject*> items = Items(menu);
    ASSERT_EQ(static_cast<int>(items.size()), levelCount);
    EXPECT_EQ(State(items[0]), "0");
    for (int i = 0; i < levelCount; ++i) {
        EXPECT_EQ(Label(items[i]), std::to_string(i + 1));
        if (i > 0) {
            EXPECT_EQ(State(items[i]), "L") << "level " << i + 1;
        }
    }
    EXPECT_EQ(menu->para->text, "2500");
    EXPECT_FLOAT_EQ(menu->panelRegt->verticalNormalizedPosition(), 1);
    EXPECT_FALSE(Shown(menu->PanelLoading));
    EXPECT_FALSE(Shown(menu->PanelSetting));
    EXPECT_EQ(menu->pm, PlayerModel::FirstRun());

    // The menu music plays and fades to half volume.
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_EQ(SoundManager::Instance->musicState, SoundManager::PlayingState::Playing);
    // The fade takes two seconds, so the volume has reached its exact end value by now.
    RunFor(2.1);
    EXPECT_EQ(SoundManager::Instance->bgmSource->volume, 0.5f);

    // The account button opens the account centre.
    menu->ButtonAbout->Click();
    EXPECT_TRUE(UserLogin::AccountDialog::isShowing());
    // Coins claimed while the menu is shown: the balance follows the reward dialog.
    engine::Preferences::SetFloat("para", 2650.0f);
    UserLogin::WebPayRewardDialog::OpenDialog(int32_t{21});
    EXPECT_EQ(menu->para->text, "2650");
    // The dialogs belong to a shared manager and not to the scene, so the test closes them itself
    // before the disposed ones are released.
    SDialogManager::Instance().CloseAll();
    engine::fui::GRoot::Reset();
    SDialogManager::Instance().ReleaseDisposed();
}

TEST_F(StartMenagerTest, LevelStatesFollowTheScoreEntries) {
    // The rule behind the cases: levels with an entry show its stars, the next one is open with
    // none, and those after it are locked. Two entries {3, 1} thus give "3 1 0 L", and no entries
    // give "0 L L".
    struct Case {
        std::vector<int> stars;
        std::string firstStates;
    } cases[] = {
        {{}, "0 L L"},       {{3, 1}, "3 1 0 L"},
        {{0}, "0 0 L"},  // a star value outside 1..3 shows none, the level stays open
        {{4, 2}, "0 2 0 L"}, {{2, 2, 2}, "2 2 2 0 L"},
    };
    for (const Case& c : cases) {
        // Has to come before Open, because the list takes its states from the stored scores while
        // the scene starts.
        WonLevels(c.stars);
        StartMenager* menu = Open();
        ASSERT_TRUE(menu);
        // The states are separated by single spaces, so "3 1 0 L" with its three spaces stands for
        // four levels.
        const size_t shown = std::count(c.firstStates.begin(), c.firstStates.end(), ' ') + 1;
        EXPECT_EQ(States(menu, shown), c.firstStates) << c.stars.size() << " entries";
        EXPECT_EQ(static_cast<int>(Items(menu).size()), levelCount);
    }
}

TEST_F(StartMenagerTest, ALevelButtonStoresItsLevelAndLeavesBehindTheExitAnimation) {
    WonLevels({3, 1});
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    std::vector<GameObject*> items = Items(menu);
    // Index 2 is level 3, the open level after the two that were won.
    items[2]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Preferences::GetInt("levelcpu"), 3);
    for (Animator* a : {menu->towerAnim.get(), menu->centerAnim.get(), menu->leftAnim.get()})
        EXPECT_EQ(a->CountCalls(Animator::CallKind::SetTrigger, "start"), 1) << a->gameObject()->name();
    EXPECT_FALSE(Shown(menu->MoreGamesIcon));

    // A second tap during the exit changes nothing.
    items[0]->GetComponent<engine::Button>()->Click();
    // Level 1 is open as well, so it is the exit already under way that stops the tap, not a lock.
    EXPECT_EQ(Preferences::GetInt("levelcpu"), 3);

    // These two steps pin the loading panel down: still hidden 0.3 s after the tap, shown by 0.45
    // s.
    RunFor(0.3);
    EXPECT_FALSE(Shown(menu->PanelLoading));
    RunFor(0.15);
    EXPECT_TRUE(Shown(menu->PanelLoading));
    EXPECT_TRUE(menu->loadingSilahAnim->GetBool("start"));
    EXPECT_TRUE(menu->loadingMermiAnim->GetBool("start"));
    // Taken before the scene changes. The extra half second after the change gives a second load
    // time to turn up, and the count must still have risen by just one.
    const int loads = engine::SceneManager::sceneLoadCount();
    EXPECT_TRUE(RunUntilScene("level", 1.0));
    RunFor(0.5);
    EXPECT_EQ(engine::SceneManager::sceneLoadCount(), loads + 1);
}

TEST_F(StartMenagerTest, ShopButtonOpensTheShopAndItsBackButtonReturns) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    menu->GotoShop();
    ASSERT_TRUE(RunUntilScene("shop", 1.5));
    // Gives the shop a frame of its own before its balance text is read.
    world->RunFrames(1);
    GameObject* home = Find("Canvas/UstPanel/Ev");
    ASSERT_TRUE(home);
    EXPECT_EQ(Find("Canvas/UstPanel/Para")->GetComponent<engine::Text>()->text, "2500");
    home->GetComponent<engine::Button>()->Click();
    // The shop's way out waits for its exit animation and shows the loading panel for 0.8 s.
    EXPECT_TRUE(RunUntilScene("start", 2.0));
}

TEST_F(StartMenagerTest, ReturningKeepsScrollMusicAndShowsNewStars) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    SoundManager* sound = SoundManager::Instance;
    ASSERT_TRUE(sound);
    menu->panelRegt->SetVerticalNormalizedPosition(0.3f);
    // Read with no frame in between, so the position is stored as part of the scroll itself.
    EXPECT_NEAR(Preferences::GetFloat("levelScrol"), 0.3f, 1e-4f);
    RunFor(1.0);
    const float musicTime = sound->bgmSource->time();

    // Unlike LoadSceneNow in Open, this request is followed by two frames in which the change can
    // take place.
    engine::SceneManager::LoadScene("shop");
    world->RunFrames(2);
    SaveData::WriteLevelScore(LevelScore{{{1, 2, 100}}});  // a battle won in between
    engine::SceneManager::LoadScene("start");
    world->RunFrames(2);

    // The old pointer belonged to the scene that was left, so the menu has to be fetched again.
    menu = Menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(SoundManager::Instance, sound);
    EXPECT_NEAR(menu->panelRegt->verticalNormalizedPosition(), 0.3f, 1e-3f);
    // Building the list anew also moves the scroll position, so this makes sure that the stored
    // value was not overwritten on the way.
    EXPECT_NEAR(Preferences::GetFloat("levelScrol"), 0.3f, 1e-3f);
    EXPECT_EQ(States(menu, 3), "2 0 L");
    EXPECT_GT(sound->bgmSource->time(), musicTime) << "the track goes on, it does not restart";
    EXPECT_EQ(sound->musicState, SoundManager::PlayingState::Playing);
}

TEST_F(StartMenagerTest, ScrollingTheListTicksOnceTheMenuHasSettled) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    GameObject* line = Find("Canvas/LevelPanel/Viewport/KaydirmaSesi");
    ASSERT_TRUE(line);
    auto* tick = line->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(tick && tick->clip);
    EXPECT_FALSE(tick->isPlaying()) << "building the list does not tick";
    // Lets the quiet time after opening pass, as scrolling during it would not tick.
    RunFor(1.1);
    // A slow drag over about three rows of levels.
    int ticks = 0;
    // Forty steps of 0.005 move the list from 1.0 down to 0.8.
    for (int frame = 1; frame <= 40; ++frame) {
        // Stopped before each step, so isPlaying afterwards means that a tick began in this very
        // frame. Without this, one long tick would be counted several times.
        tick->Stop();
        menu->panelRegt->SetVerticalNormalizedPosition(1.0f - frame * 0.005f);
        world->RunFrames(1);
        ticks += tick->isPlaying();
    }
    // Where the rows stand against the line at the start decides whether a fourth one crosses it,
    // so both counts are accepted.
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 4);
}

// The switch objects run opposite to the stored values: sesOn and muzikOn are shown when their
// setting is 0. Music plays only in the case where both muzik and MusicPreference are 1, while the
// effects follow ses alone.
TEST_F(StartMenagerTest, StoredSettingsDecideSwitchesEffectsAndMusic) {
    struct Case {
        int ses, muzik, musicPreference;
        bool sesOnShown, muzikOnShown, effects;
        SoundManager::PlayingState music;
    } cases[] = {
        {1, 1, 1, false, false, true, SoundManager::PlayingState::Playing},
        {0, 0, 0, true, true, false, SoundManager::PlayingState::Stopped},
        {1, 1, 0, false, false, true, SoundManager::PlayingState::Stopped},  // music muted by the manager
        {0, 0, 1, true, true, false, SoundManager::PlayingState::Stopped},
    };
    for (const Case& c : cases) {
        // The old world is destroyed before the new one is built. Assigning directly would create
        // the second while the first still existed. A new world also means a new SoundManager,
        // which reads the settings of this case.
        world.reset();
        world = std::make_unique<engine::World>();
        SaveData::IlkKayit();
        // Set after IlkKayit, so that its first values cannot replace those of the case.
        Preferences::SetInt("ses", c.ses);
        Preferences::SetInt("muzik", c.muzik);
        Preferences::SetInt("MusicPreference", c.musicPreference);
        StartMenager* menu = Open();
        ASSERT_TRUE(menu && SoundManager::Instance);
        SCOPED_TRACE(testing::Message()
                     << "ses " << c.ses << " muzik " << c.muzik << " pref " << c.musicPreference);
        EXPECT_EQ(Shown(menu->sesOn), c.sesOnShown);
        EXPECT_EQ(Shown(menu->sesOff), !c.sesOnShown);
        EXPECT_EQ(Shown(menu->muzikOn), c.muzikOnShown);
        EXPECT_EQ(Shown(menu->muzikOff), !c.muzikOnShown);
        EXPECT_EQ(SoundManager::Instance->soundaktifmi, c.effects);
        EXPECT_EQ(SoundManager::Instance->musicState, c.music);
    }
}

TEST_F(StartMenagerTest, TogglingSoundTwiceRestoresTheSwitchAndClicksOnlyWhenSwitchedOn) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    SoundManager* sound = SoundManager::Instance;
    ASSERT_TRUE(sound);
    engine::AudioSource* sfx = sound->sfxSource.get();

    // The setting is kept twice, as "ses" by the menu and as "SoundPreference" by the manager, and
    // one press has to move both.
    menu->SesAcKapat();
    EXPECT_EQ(Preferences::GetInt("ses"), 0);
    EXPECT_EQ(Preferences::GetInt("SoundPreference", -1), 0);
    EXPECT_TRUE(Shown(menu->sesOn));
    EXPECT_FALSE(Shown(menu->sesOff));
    EXPECT_FALSE(sound->soundaktifmi);
    EXPECT_TRUE(sfx->mute);
    EXPECT_EQ(sfx->voiceCount(), 0) << "no click when switching off";

    menu->SesAcKapat();
    EXPECT_EQ(Preferences::GetInt("ses"), 1);
    EXPECT_EQ(Preferences::GetInt("SoundPreference", -1), 1);
    EXPECT_FALSE(Shown(menu->sesOn));
    EXPECT_TRUE(Shown(menu->sesOff));
    EXPECT_TRUE(sound->soundaktifmi);
    EXPECT_FALSE(sfx->mute);
    // The count was 0 before this press, so the voice comes from it. The click can sound because
    // the effects are on again by the time it is played.
    EXPECT_EQ(sfx->voiceCount(), 1) << "the click when switching on";
}

TEST_F(StartMenagerTest, TogglingMusicPausesAndResumesTheTrack) {
    StartMenager* menu = Open();
    ASSERT_TRUE(menu);
    SoundManager* sound = SoundManager::Instance;
    ASSERT_TRUE(sound);
    RunFor(0.5);

    menu->MuzikAcKapat();
    EXPECT_EQ(Preferences::GetInt("muzik"), 0);
    EXPECT_TRUE(Shown(menu->muzikOn));
    EXPECT_FALSE(Shown(menu->muzikOff));
    EXPECT_EQ(sound->musicState, SoundManager::PlayingState::Paused);
    // Remembered so that the half second of waiting can be shown not to move the track.
    const float pausedAt = sound->bgmSource->time();
    RunFor(0.5);

    menu->MuzikAcKapat();
    EXPECT_EQ(Preferences::GetInt("muzik"), 1);
    EXPECT_FALSE(Shown(menu->muzikOn));
    EXPECT_TRUE(Shown(menu->muzikOff));
    EXPECT_EQ(sound->musicState, SoundManager::PlayingState::Playing);
    // Exact, because no frame runs after the resume: the track must stand just where it was
    // paused.
    EXPECT_EQ(sound->bgmSource->time(), pausedAt);
}

}  // namespace
