#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

// The game's one long-lived sound object (found at "/SoundManager" or through Instance): background
// music, the button click, music fades, mute settings, and effect sounds limited so that a volley of
// projectiles is heard once per short window.
//
// Content: the object carries the effect source (its first AudioSource; a second one, when present, is
// the special-effect source) and its child 0 carries the music source.
class SoundManager : public engine::Component {
  public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    // One clip with the number of its plays currently running.
    struct Sound {
        engine::AudioClipPtr clip;
        int simultaneousPlayCount = 0;
    };

    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = 0;
    // Length of the name window of Cal, in physics time.
    static constexpr float kNameWindow = 0.05f;
    // Share of a clip's length after which a limited play no longer counts as running.
    static constexpr float kPlayCountHold = 0.7f;
    static constexpr float kButtonVolume = 0.5f;

    static SoundManager* Instance;
    // Raised with the new setting when the stored music / effects mute setting changes.
    static std::vector<std::function<void(bool)>> MusicStatusChanged;
    static std::vector<std::function<void(bool)>> SoundStatusChanged;

    bool soundaktifmi = true;
    std::vector<Sound> background_1;
    Sound background;
    engine::AudioClipPtr ButtonSesi;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> specialSfxSource;
    PlayingState musicState = PlayingState::Stopped;
    int maxSimultaneousSounds = 7;
    float muzikAyarlaDuration = 2.0f;
    std::vector<std::string> mermiler;
    float detatimeKontrolu = 0.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();
    void PlayMusic(Sound& music, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void ButtonSesiCal();
    void MuzikSesiAyarla(float sesVolum, bool anim);
    // Plays `ses` unless a sound named `mermiadi` already started in the current window.
    void Cal(engine::AudioSource* ses, const std::string& mermiadi);
    // A one-shot play of `sound` limited to maxSimultaneousSounds overlapping plays. The count is
    // lowered later through `sound`, so it must live as long as this manager (its own sounds do).
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1.0f);

  private:
    // Takes the sources the content did not name from the object and its child 0.
    void FindSources();
    engine::Coroutine FadeMusic(float target);
    engine::Coroutine EndPlay(Sound* sound, float seconds);
    static void Raise(const std::vector<std::function<void(bool)>>& listeners, bool value);
};
