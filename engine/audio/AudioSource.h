#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips for its object. Fields may be changed at any time: a playing sound follows volume
// and mute from the next frame; pitch is taken when a sound starts. Playback runs on unscaled time
// (a paused game keeps its music): a non-looping play lasts clip length / pitch seconds, the same
// with a sound device and without one (the null back-end). Disabling the source stops it.
//
// isPlaying() answers the main clip (Play, PlayDelayed — also while the delay runs), not one-shots;
// Stop, Pause and UnPause act on both.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1;
    // Playback speed; 0.5 is an octave down and lasts twice as long. Clamped to 0.05..4 while playing.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when stopped).
    float time() const;
    void SetTime(float seconds);
    // Number of sounds this source plays now (main clip and one-shots).
    int voiceCount() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        AudioClipPtr clip;
        bool oneShot = false;
        float volumeScale = 1;
        float pitch = 1;
        bool loop = false;
        double time = 0;   // seconds into the clip
        double delay = 0;  // seconds left before it starts
        int channel = -1;  // the back-end's channel, -1 when not sounding
        float gain = -1;   // last gain sent to the back-end
        uint64_t startFrame = 0;
    };

    void StartVoice(Voice voice);
    void StartOnBackend(Voice& voice);
    void StopVoice(Voice& voice);
    float GainOf(const Voice& voice) const;
    Voice* MainVoice();
    const Voice* MainVoice() const;

    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
