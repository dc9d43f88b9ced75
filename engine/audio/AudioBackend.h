#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// Where sounds go: the sound device (SDL2_mixer) or nowhere (the null back-end). Sources keep the
// play state and timing themselves; a back-end only makes them audible.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // False for the null back-end.
    virtual bool audible() const = 0;
    // Starts a clip `offset` seconds in; answers a channel, or -1 when nothing could be started.
    virtual int Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // Once a frame: lets a back-end start sounds that were waiting for their samples.
    virtual void Update() {}
    virtual void Close() {}
};

}  // namespace engine
