/*
 * Keeps a source's play state as a list of voices, at most one main voice plus one-shots, and
 * advances their time itself. StartVoice fixes the pitch and passes the voice to StartOnBackend,
 * which stores the channel that later stop, pause and gain calls use; -1 means nothing sounds.
 * Update counts down delays, moves time, wraps or removes voices and forwards gain changes. As the
 * end of a voice is decided here and not by the device, timing stays the same when no channel was
 * given.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The lower bound keeps time moving forward and pitch usable as a divisor in the SDL back-end.
constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;
}

// The pointer leads into voices_, so adding or erasing a voice invalidates it.
AudioSource::Voice* AudioSource::MainVoice() {
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    for (const auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

// Only `volume` is capped at 1. Volume 0.5 with scale 3 and master 1 gives 1.5, which the SDL
// back-end then clamps to 1.
float AudioSource::GainOf(const Voice& voice) const {
    if (mute) return 0;
    AudioModule* module = AudioModule::Current();
    float master = module ? module->masterVolume : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, voice.volumeScale) * master;
}

// Passes the voice's time as offset, so a delayed or moved voice begins inside the clip. Without a
// module the channel stays -1 and the voice is merely timed.
void AudioSource::StartOnBackend(Voice& voice) {
    AudioModule* module = AudioModule::Current();
    if (!module) return;
    voice.gain = GainOf(voice);
    voice.channel = module->backend().Start(voice.clip, voice.pitch, voice.gain, voice.loop,
                                            static_cast<float>(voice.time));
    // PlayOneShot and SetTime can get here while the source is paused; the new channel has to be
    // held like the others.
    if (paused_ && voice.channel >= 0) module->backend().Pause(voice.channel);
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.channel >= 0)
        if (AudioModule* module = AudioModule::Current()) module->backend().Stop(voice.channel);
    voice.channel = -1;
}

void AudioSource::StartVoice(Voice voice) {
    if (!voice.clip) return;
    if (!isActiveAndEnabled()) {
        Log::Debug("audio: " + transform()->Path() + " is disabled and plays nothing");
        return;
    }
    voice.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Lets Update skip the frame in which the voice began, whose delta time passed before the
    // sound existed.
    voice.startFrame = Time::frameCount();
    if (voice.delay <= 0) StartOnBackend(voice);
    voices_.push_back(std::move(voice));
}

// Replaces the main voice and leaves one-shots in the list. With no clip set, the old main voice
// still ends.
void AudioSource::Play() {
    if (Voice* main = MainVoice()) {
        StopVoice(*main);
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    }
    paused_ = false;
    if (!clip) return;
    Voice voice;
    voice.clip = clip;
    voice.loop = loop;
    StartVoice(std::move(voice));
}

// Goes through Play for its clip and enabled checks, then takes the voice off the back-end; Update
// starts it once the delay is used up. Zero or negative seconds play at once.
void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (Voice* main = MainVoice(); main && seconds > 0) {
        StopVoice(*main);
        main->delay = seconds;
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot) return;
    Voice voice;
    voice.clip = shot;
    voice.oneShot = true;
    voice.volumeScale = volumeScale;
    StartVoice(std::move(voice));
}

void AudioSource::Stop() {
    for (auto& v : voices_) StopVoice(v);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (AudioModule* module = AudioModule::Current())
        for (auto& v : voices_)
            if (v.channel >= 0) module->backend().Pause(v.channel);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioModule* module = AudioModule::Current())
        for (auto& v : voices_)
            if (v.channel >= 0) module->backend().Resume(v.channel);
}

bool AudioSource::isPlaying() const {
    return MainVoice() != nullptr && !paused_;
}

float AudioSource::time() const {
    const Voice* main = MainVoice();
    return main ? static_cast<float>(main->time) : 0.0f;
}

// Moves by stopping and starting again at the new offset, so the voice gets a new channel. Does
// nothing without a main voice.
void AudioSource::SetTime(float seconds) {
    Voice* main = MainVoice();
    if (!main) return;
    main->time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main->clip->length()));
    if (main->delay > 0) return;
    StopVoice(*main);
    StartOnBackend(*main);
}

int AudioSource::voiceCount() const {
    return static_cast<int>(voices_.size());
}

void AudioSource::Update() {
    if (voices_.empty() || paused_) return;
    const double dt = Time::unscaledDeltaTime();
    const uint64_t frame = Time::frameCount();
    AudioModule* module = AudioModule::Current();
    // No increment here: erasing a voice moves the next one into slot i, which must be visited
    // too.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.startFrame != frame) {
            if (v.delay > 0) {
                v.delay -= dt;
                // With 0.010 s left, a frame of 0.016 s and pitch 2, the delay becomes -0.006 and
                // the clip starts 0.012 s in.
                if (v.delay <= 0) {
                    // The part of the frame after the delay already counts as playing time.
                    v.time = -v.delay * v.pitch;
                    v.delay = 0;
                    StartOnBackend(v);
                }
            } else {
                v.time += dt * v.pitch;
            }
        }
        const double length = v.clip->length();
        if (v.delay <= 0 && v.time >= length) {
            // The length test makes a looping empty clip end here; fmod by zero would give NaN,
            // and the voice would never finish.
            if (v.loop && length > 0) {
                v.time = std::fmod(v.time, length);
            } else {
                StopVoice(v);
                voices_.erase(voices_.begin() + i);
                continue;
            }
        }
        if (module && v.channel >= 0) {
            float gain = GainOf(v);
            // v.gain holds the last value sent, so the back-end is called only when volume, mute
            // or the master volume changed the result.
            if (gain != v.gain) {
                module->backend().SetGain(v.channel, gain);
                v.gain = gain;
            }
        }
        ++i;
    }
}

// Runs at each enabling, so playOnAwake restarts the clip whenever the source is enabled again.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
// Stopping an empty voice list does nothing, so this may follow OnDisable.
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
