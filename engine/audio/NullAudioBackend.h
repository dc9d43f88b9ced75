#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The back-end without a device (headless runs, CI, a machine without sound): it hands out channels
// and remembers what would be sounding, so tests can see it.
class NullAudioBackend : public AudioBackend {
  public:
    struct Channel {
        AudioClipPtr clip;
        float pitch = 1;
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };

    bool audible() const override { return false; }
    int Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) override;
    void Stop(int channel) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;

    const std::map<int, Channel>& channels() const { return channels_; }
    int startCount() const { return startCount_; }

  private:
    std::map<int, Channel> channels_;
    int nextChannel_ = 0;
    int startCount_ = 0;
};

}  // namespace engine
