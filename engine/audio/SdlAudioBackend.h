#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: each sound on its own mixer channel; pitch by resampling the clip
// (cached per clip and pitch step of 0.01). Handles carry a generation, so stopping a sound that
// already ended never stops the next sound on its channel.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    // Opens the device; false and `error` filled when there is none.
    bool Open(std::string& error);

    bool audible() const override { return open_; }
    int Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) override;
    void Stop(int channel) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Close() override;

private:
    struct Buffer;
    Buffer* BufferFor(const AudioClipPtr& clip, float pitch);
    void FreeOffsetChunk(int channel);
    // True while the handle's sound still owns its channel (a finished sound's channel is reused).
    bool Owns(int handle) const;

    bool open_ = false;
    bool initedSubsystem_ = false;
    int channelCount_ = 32;
    int deviceRate_ = AudioClip::kSampleRate;
    int deviceChannels_ = 2;
    std::vector<uint32_t> generations_;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Buffer>> buffers_;
    // Chunks made for one play with an offset, freed when the channel is stopped or reused.
    std::map<int, Mix_Chunk*> offsetChunks_;
};

}  // namespace engine
