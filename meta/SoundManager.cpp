/*
 * Keeps one sound object alive across scenes and plays music and effects through its audio
 * sources. Awake claims the shared Instance and finds the sources, then Start applies the stored
 * on/off settings to their mute flags. The settings live in the preferences, while a separate
 * playing state decides whether music can be paused or resumed. Volume fades and the release of
 * play counts run as coroutines on real time.
 */
#include "meta/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"

using engine::AudioSource;
using engine::Log;
using engine::Preferences;

// Null before a manager wakes and again after that manager is destroyed, so callers test it before
// use.
SoundManager* SoundManager::Instance = nullptr;
std::vector<std::function<void(bool)>> SoundManager::MusicStatusChanged;
std::vector<std::function<void(bool)>> SoundManager::SoundStatusChanged;

void SoundManager::Awake() {
    if (Instance && Instance != this) {
        // A manager placed in a later scene: the first one keeps playing.
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    FindSources();
    // This only picks the track; it starts when PlayMusic is called with it, as ToggleMusic does.
    if (background_1.empty())
        Log::Warning("SoundManager: no background music track is set");
    else
        background = background_1[engine::Random::Range(0, static_cast<int>(background_1.size()))];
}

// Sources that are already set are kept and gaps are filled by position: the first AudioSource
// here for effects, the second for special effects, child 0 for music. A missing second source is
// not an error, because PlaySound then uses the effects source.
void SoundManager::FindSources() {
    std::vector<AudioSource*> own = gameObject()->GetComponents<AudioSource>();
    if (!sfxSource && !own.empty()) sfxSource = own[0];
    if (!specialSfxSource && own.size() > 1) specialSfxSource = own[1];
    if (!bgmSource && transform()->childCount() > 0)
        bgmSource = transform()->GetChild(0)->gameObject()->GetComponent<AudioSource>();
    if (!sfxSource) Log::Error("SoundManager: the object has no AudioSource for effects");
    if (!bgmSource) Log::Error("SoundManager: child 0 has no AudioSource for the music");
}

// Writing back the value just read sets the mute flags without calling the listeners, since
// nothing changed.
void SoundManager::Start() {
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

// The window runs on its own clock and not from each sound, so a name added just before the list
// is cleared can play again right after.
void SoundManager::FixedUpdate() {
    detatimeKontrolu += engine::Time::fixedDeltaTime();
    if (detatimeKontrolu > kNameWindow) {
        mermiler.clear();
        detatimeKontrolu = 0.0f;
    }
}

void SoundManager::OnDestroy() {
    // A duplicate turned away by Awake must not clear the pointer to the manager that is still
    // running.
    if (Instance == this) Instance = nullptr;
}

bool SoundManager::IsMusicOff() const {
    return Preferences::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}
bool SoundManager::IsSoundOff() const {
    return Preferences::GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

void SoundManager::Raise(const std::vector<std::function<void(bool)>>& listeners, bool value) {
    auto copy = listeners;  // a listener may add or remove listeners
    for (const auto& listener : copy)
        if (listener) listener(value);
}

void SoundManager::SetMusicOn(bool isOn) {
    // One side means off and the other means on, so equality is a change: music off (true) and a
    // request for on (true) differ in state. It must be worked out before SetInt overwrites the
    // stored value.
    const bool changed = IsMusicOff() == isOn;
    Preferences::SetInt(MUSIC_PREF_KEY, isOn ? MUSIC_ON : MUSIC_OFF);
    if (AudioSource* bgm = bgmSource.get()) bgm->mute = !isOn;
    if (changed) Raise(MusicStatusChanged, isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    const bool changed = IsSoundOff() == isOn;
    Preferences::SetInt(SOUND_PREF_KEY, isOn ? SOUND_ON : SOUND_OFF);
    if (AudioSource* sfx = sfxSource.get()) sfx->mute = !isOn;
    if (AudioSource* special = specialSfxSource.get()) special->mute = !isOn;
    // Listeners run last, so they already find the new setting stored and the sources muted or
    // unmuted.
    if (changed) Raise(SoundStatusChanged, isOn);
}

// Unmuting alone starts nothing, so the playing state decides between starting the background
// track and resuming it. Switching off pauses instead of stopping, which keeps the position in the
// track.
void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        if (musicState == PlayingState::Stopped)
            PlayMusic(background, true);
        else if (musicState == PlayingState::Paused)
            ResumeMusic();
    } else {
        SetMusicOn(false);
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

void SoundManager::ToggleSound() {
    SetSoundOn(IsSoundOff());
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    AudioSource* bgm = bgmSource.get();
    if (!bgm) return;
    if (!music.clip) Log::Warning("SoundManager: PlayMusic without a clip");
    bgm->clip = music.clip;
    bgm->loop = loop;
    bgm->Play();
    musicState = PlayingState::Playing;
}

// Only playing music can become paused. A call while stopped changes nothing, so a later
// ResumeMusic has no effect either.
void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (AudioSource* bgm = bgmSource.get()) bgm->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (AudioSource* bgm = bgmSource.get()) bgm->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (AudioSource* bgm = bgmSource.get()) bgm->Stop();
    musicState = PlayingState::Stopped;
}

void SoundManager::ButtonSesiCal() {
    if (!soundaktifmi || !ButtonSesi) return;
    if (AudioSource* sfx = sfxSource.get()) sfx->PlayOneShot(ButtonSesi, kButtonVolume);
}

void SoundManager::MuzikSesiAyarla(float sesVolum, bool anim) {
    AudioSource* bgm = bgmSource.get();
    if (!bgm) return;
    if (!anim || muzikAyarlaDuration <= 0) {
        bgm->volume = sesVolum;
        return;
    }
    // Fades are not cancelled by later ones: each runs to its end, the last started ends last.
    StartCoroutine(FadeMusic(sesVolum));
}

// Music volume is a matter of real time, like the music itself: a paused battle does not hold a fade.
engine::Coroutine SoundManager::FadeMusic(float target) {
    const float from = bgmSource ? bgmSource->volume : target;
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame();
        AudioSource* bgm = bgmSource.get();
        // The source is looked up again after every wait because it may have been destroyed in the
        // meantime.
        if (!bgm) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        // The end is tested before blending so that the last step lands exactly on the target.
        // Fading from 1 to 0.5, half the duration gives 0.75.
        if (elapsed >= muzikAyarlaDuration) {
            bgm->volume = target;
            co_return;
        }
        bgm->volume = engine::Mathf::Lerp(from, target, elapsed / muzikAyarlaDuration);
    }
}

// A name already in the list is not played again, so ten shots that share a name within one window
// sound once.
void SoundManager::Cal(AudioSource* ses, const std::string& mermiadi) {
    if (!soundaktifmi) return;
    if (ses && std::find(mermiler.begin(), mermiler.end(), mermiadi) == mermiler.end()) ses->Play();
    mermiler.push_back(mermiadi);
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) return;
    AudioSource* source = isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    if (!source || !sound.clip) return;
    sound.simultaneousPlayCount += 1;
    // The count already includes this play: with a maximum of 1, the first play gets 1, a second
    // overlapping one 0.5 and a third about 0.33.
    const float scale = autoScaleVolume ? maxVolumeScale / sound.simultaneousPlayCount : maxVolumeScale;
    source->PlayOneShot(sound.clip, scale);
    // The coroutine keeps the address of `sound`, so that object must stay alive and in place
    // until the wait is over.
    StartCoroutine(EndPlay(&sound, kPlayCountHold * sound.clip->length()));
}

// Plays run on real time (a paused game keeps its sounds), so their count does too.
engine::Coroutine SoundManager::EndPlay(Sound* sound, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The clamp holds the count at zero or above even if something else lowered it during the
    // wait.
    sound->simultaneousPlayCount = std::max(0, sound->simultaneousPlayCount - 1);
}
