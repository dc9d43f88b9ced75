#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipRenderer.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: each sound on its own mixer channel; pitch by resampling the clip
// (cached per clip and pitch step of 0.01). Handles carry a generation, so stopping a sound that
// already ended never stops the next sound on its channel. A long clip whose samples are not rendered
// yet is rendered on a worker and starts a few frames later, from where it would have been by then;
// until then its handle stands for the waiting sound. Sounds asked for before a device opened later
// (OpenLater) wait the same way.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    // Opens the device; false and `error` filled when there is none.
    bool Open(std::string& error);
    // Says the device will be opened shortly (by Open): until then sounds wait as for their samples, and
    // start from where they would have been once it is open. Should it not open, they are dropped.
    void OpenLater() { opening_ = true; }

    bool audible() const override { return open_; }
    int Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) override;
    void Stop(int channel) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Update() override;
    void Close() override;

  private:
    using Clock = std::chrono::steady_clock;
    struct Buffer;
    // A sound asked for while its clip was still being rendered.
    struct Waiting {
        int id = 0;
        AudioClipPtr clip;
        float pitch = 1, gain = 1, offset = 0;
        bool loop = false;
        Clock::time_point askedAt;
        bool paused = false;
        Clock::time_point pausedAt;
    };

    bool OpenDevice(std::string& error);
    // True when the clip's samples are there or are few enough to render on the spot.
    static bool RendersAtOnce(const AudioClip& clip);
    // Renders the clip's samples on the worker.
    void RenderAhead(const AudioClipPtr& clip);
    int StartNow(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset);
    // The channel handle a waiting sound's id stands for once it has started (the handle itself otherwise).
    int Resolve(int handle) const;
    Waiting* FindWaiting(int id);
    Buffer* BufferFor(const AudioClipPtr& clip, float pitch);
    void FreeOffsetChunk(int channel);
    // True while the handle's sound still owns its channel (a finished sound's channel is reused).
    bool Owns(int handle) const;

    bool open_ = false;
    bool opening_ = false;  // OpenLater was called and Open has not run yet
    bool initedSubsystem_ = false;
    int channelCount_ = 32;
    int deviceRate_ = AudioClip::kSampleRate;
    int deviceChannels_ = 2;
    std::vector<uint32_t> generations_;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Buffer>> buffers_;
    // Chunks made for one play with an offset, freed when the channel is stopped or reused.
    std::map<int, Mix_Chunk*> offsetChunks_;
    std::vector<Waiting> waiting_;
    std::map<int, int> startedFromWaiting_;  // waiting id -> channel handle
    int nextWaitingId_;
    std::unique_ptr<ClipRenderer> renderer_;
};

}  // namespace engine
