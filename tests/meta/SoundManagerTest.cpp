/*
 * Runs the SoundManager prefab in a world and checks what reaches its audio sources: which
 * requests are played or dropped, at what gain, and how music fades, mutes and pauses. The tests
 * get their manager from MakeManager, then let time pass with RunFrames or RunFor before they look
 * at the sources again. Stored preferences take part too, so a test that depends on them writes
 * them before the manager is made.
 */
#include <algorithm>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Preferences;

namespace {

class SoundManagerTest : public MenuFixture {
  protected:
    // Runs one frame before handing the component out, so tests start with a manager that has been
    // through its first frame. The result is null when the prefab cannot be instantiated or lacks
    // the component, which is why callers assert it first.
    SoundManager* MakeManager() {
        GameObject* go = engine::Object::Instantiate(engine::Resources::Load("menu/SoundManager"));
        if (!go) return nullptr;
        world->RunFrames(1);
        return go->GetComponent<SoundManager>();
    }
    // Puts the source on a new object with its own silent clip, so isPlaying on one source says
    // nothing about another.
    AudioSource* MakeSource(const std::string& name, float seconds = 1.0f) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = AudioClip::Silent(name, seconds);
        return source;
    }
    // The gains at which the back-end plays `clip` now, in ascending order.
    std::vector<float> GainsOf(const engine::AudioClipPtr& clip) {
        std::vector<float> gains;
        for (const auto& [id, channel] : backend().channels())
            if (channel.clip == clip) gains.push_back(channel.gain);
        // The channels come in the order of the back-end's container, so sorting gives the tests a
        // fixed order to compare with.
        std::sort(gains.begin(), gains.end());
        return gains;
    }
};

TEST_F(SoundManagerTest, CalStartsEachNameOncePerWindowOfPhysicsTime) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    std::vector<AudioSource*> volley;
    // Twelve separate sources are passed with one shared name, so the limit has to go by the name
    // argument and not by the source.
    for (int i = 0; i < 12; ++i) volley.push_back(MakeSource("mermi" + std::to_string(i)));
    for (AudioSource* s : volley) sm->Cal(s, "mermi0");
    EXPECT_EQ(std::count_if(volley.begin(), volley.end(), [](AudioSource* s) { return s->isPlaying(); }), 1);
    EXPECT_TRUE(volley[0]->isPlaying());

    // Another name in the same window is heard; the same name one frame later is not.
    AudioSource* rocket = MakeSource("roket");
    sm->Cal(rocket, "roket");
    EXPECT_TRUE(rocket->isPlaying());
    world->RunFrames(1);
    // This source has never played, so it is the name still held in the window that keeps it
    // silent.
    AudioSource* late = MakeSource("late");
    sm->Cal(late, "mermi0");
    EXPECT_FALSE(late->isPlaying());

    // Three fixed steps (0.06 s) close the window.
    RunFor(0.1);
    AudioSource* next = MakeSource("next");
    sm->Cal(next, "mermi0");
    EXPECT_TRUE(next->isPlaying());
}

TEST_F(SoundManagerTest, CalWithEffectsOffPlaysNothingAndRemembersNoName) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    sm->soundaktifmi = false;
    AudioSource* muted = MakeSource("a");
    sm->Cal(muted, "kristal");
    EXPECT_FALSE(muted->isPlaying());
    EXPECT_TRUE(sm->mermiler.empty());

    // No frame runs between the two calls. Had the muted call entered the name, this one would
    // fall into its window and stay silent.
    sm->soundaktifmi = true;
    AudioSource* heard = MakeSource("b");
    sm->Cal(heard, "kristal");
    EXPECT_TRUE(heard->isPlaying());
}

TEST_F(SoundManagerTest, PlaySoundLimitsOverlapsAndScalesTheirVolume) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    // The count of overlapping plays is kept in this object, so the same one is passed for each
    // play.
    SoundManager::Sound shot{AudioClip::Silent("pat", 1.0f)};
    for (int i = 0; i < 8; ++i) sm->PlaySound(shot);
    // Eight plays were asked for: the eighth adds neither to the count nor to the voices.
    EXPECT_EQ(shot.simultaneousPlayCount, 7);
    EXPECT_EQ(sm->sfxSource->voiceCount(), 7);
    std::vector<float> gains = GainsOf(shot.clip);
    ASSERT_EQ(gains.size(), 7u);
    // Play n sounds at a gain of 1/n. In ascending order the first play is therefore last,
    // gains[6] = 1, and the seventh is first, gains[0] = 1/7.
    for (int n = 1; n <= 7; ++n) EXPECT_NEAR(gains[7 - n], 1.0f / n, 1e-5f) << n;

    // 0.7 of the clip's length later the plays no longer count.
    RunFor(0.75);
    EXPECT_EQ(shot.simultaneousPlayCount, 0);
    // The limit looks at the count, not at the voices still sounding, so an eighth voice can start
    // here.
    sm->PlaySound(shot, false, false, 0.4f);
    EXPECT_EQ(shot.simultaneousPlayCount, 1);
    EXPECT_EQ(sm->sfxSource->voiceCount(), 8);  // the first seven still sound until the clip ends
}

TEST_F(SoundManagerTest, PlaySoundUsesTheSpecialSourceOnlyWhenThereIsOne) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    SoundManager::Sound shot{AudioClip::Silent("pat", 1.0f)};
    sm->PlaySound(shot, true);
    // Asking for the special source without having one falls back to sfxSource.
    EXPECT_EQ(sm->sfxSource->voiceCount(), 1);

    AudioSource* special = sm->gameObject()->AddComponent<AudioSource>();
    sm->specialSfxSource = special;
    sm->PlaySound(shot, true);
    EXPECT_EQ(special->voiceCount(), 1);
    // Still the one voice from before, so the second play went to the special source alone.
    EXPECT_EQ(sm->sfxSource->voiceCount(), 1);
}

TEST_F(SoundManagerTest, MusicFadesLinearlyOverTwoSecondsAndTheLastFadeEndsLast) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    AudioSource* bgm = sm->bgmSource.get();
    ASSERT_TRUE(bgm);
    bgm->volume = 1;
    sm->MuzikSesiAyarla(0.5f, true);
    RunFor(1.0);
    // Halfway from 1 to 0.5 is 0.75.
    EXPECT_NEAR(bgm->volume, 0.75f, 0.01f);
    RunFor(1.05);
    // Compared exactly: a finished fade has to land on its target, not just near it.
    EXPECT_EQ(bgm->volume, 0.5f);

    // Without fading the volume is set within the call, so no time needs to pass.
    sm->MuzikSesiAyarla(0.1f, false);
    EXPECT_EQ(bgm->volume, 0.1f);

    // The two fades overlap: the first would end at 0 after 2 s, the second at 1 after 2.5 s. At
    // 3.5 s the volume must be that of the later call.
    sm->MuzikSesiAyarla(0.0f, true);
    RunFor(0.5);
    sm->MuzikSesiAyarla(1.0f, true);
    RunFor(3);
    EXPECT_EQ(bgm->volume, 1.0f);
}

TEST_F(SoundManagerTest, MuteSettingsAreStoredAppliedAndRaisedOnlyWhenTheyChange) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    std::vector<bool> music, sound;
    SoundManager::MusicStatusChanged.push_back([&](bool on) { music.push_back(on); });
    SoundManager::SoundStatusChanged.push_back([&](bool on) { sound.push_back(on); });

    EXPECT_FALSE(sm->IsMusicOff());  // absent reads as on
    sm->SetMusicOn(true);
    sm->SetMusicOn(false);
    sm->SetMusicOn(false);
    EXPECT_TRUE(sm->IsMusicOff());
    // With -1 as the default, a stored 0 can be told from a missing entry.
    EXPECT_EQ(Preferences::GetInt("MusicPreference", -1), 0);
    EXPECT_TRUE(sm->bgmSource->mute);
    EXPECT_FALSE(sm->sfxSource->mute);

    sm->ToggleSound();
    EXPECT_TRUE(sm->sfxSource->mute);
    EXPECT_EQ(Preferences::GetInt("SoundPreference", -1), 0);
    sm->ToggleSound();
    EXPECT_FALSE(sm->sfxSource->mute);
    EXPECT_EQ(Preferences::GetInt("SoundPreference", -1), 1);

    // Three SetMusicOn calls made one change, and two ToggleSound calls made two.
    EXPECT_EQ(music, (std::vector<bool>{false}));
    EXPECT_EQ(sound, (std::vector<bool>{false, true}));
}

TEST_F(SoundManagerTest, StoredMuteSettingsApplyBeforeTheFirstFrame) {
    // Written before the manager exists and with no setter called afterwards, so the mutes can
    // only come from the store.
    Preferences::SetInt("MusicPreference", 0);
    Preferences::SetInt("SoundPreference", 0);
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    EXPECT_TRUE(sm->bgmSource->mute);
    EXPECT_TRUE(sm->sfxSource->mute);
}

TEST_F(SoundManagerTest, ToggleMusicPausesAndResumesWhereItPaused) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    AudioSource* bgm = sm->bgmSource.get();
    ASSERT_TRUE(bgm && sm->background.clip);
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Stopped);

    sm->PlayMusic(sm->background, true);
    RunFor(1.0);
    sm->ToggleMusic();
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Paused);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(bgm->mute);
    const float pausedAt = bgm->time();
    // Shows that the track had really moved on, as otherwise a position stuck at 0 would pass the
    // checks below.
    EXPECT_GT(pausedAt, 0.9f);
    RunFor(1.0);
    EXPECT_EQ(bgm->time(), pausedAt);

    sm->ToggleMusic();
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_FALSE(bgm->mute);
    RunFor(0.5);
    EXPECT_NEAR(bgm->time(), pausedAt + 0.5f, 0.05f);
}

TEST_F(SoundManagerTest, ToggleMusicFromStoppedStartsTheTrackLooping) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    // Music is switched off first so that the toggle switches it on. In the Stopped state there is
    // no position to resume, so the background track is started.
    sm->SetMusicOn(false);
    sm->ToggleMusic();
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_TRUE(sm->bgmSource->isPlaying());
    EXPECT_TRUE(sm->bgmSource->loop);
    EXPECT_EQ(sm->bgmSource->clip, sm->background.clip);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
    SoundManager* first = MakeManager();
    ASSERT_TRUE(first);
    first->PlayMusic(first->background, true);
    // Instantiated here and not by MakeManager, because the object is destroyed during the frames
    // that follow. The Ref turns false when that happens, which a raw pointer could not show.
    GameObject* second = engine::Object::Instantiate(engine::Resources::Load("menu/SoundManager"));
    ASSERT_TRUE(second);
    engine::Ref<GameObject> secondRef(second);
    world->RunFrames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SoundManager::Instance, first);
    EXPECT_TRUE(first->bgmSource->isPlaying());
}

TEST_F(SoundManagerTest, ButtonClickIsHeardOnlyWithEffectsOn) {
    SoundManager* sm = MakeManager();
    ASSERT_TRUE(sm);
    sm->soundaktifmi = false;
    sm->ButtonSesiCal();
    EXPECT_EQ(sm->sfxSource->voiceCount(), 0);
    sm->soundaktifmi = true;
    sm->ButtonSesiCal();
    // Comparing the whole list checks two things at once: a single click sounded, and its gain is
    // 0.5.
    EXPECT_EQ(GainsOf(sm->ButtonSesi), (std::vector<float>{0.5f}));
}

}  // namespace
