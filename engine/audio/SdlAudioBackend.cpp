/*
 * Plays clips on mixer channels, at once or after a wait. Start hands a clip that is rendered or
 * short to StartNow and puts others in waiting_, which Update empties as samples arrive, so Update
 * has to be called regularly. StartNow takes device-format samples from BufferFor and answers a
 * handle, which later calls pass through Resolve and Owns before touching a channel. Mixer chunks
 * point into memory held by buffers_, so those buffers must outlast the sounds playing from them.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Generations use 22 bits, so the largest handle stays below 1 << 30 and cannot be mistaken for a
// waiting id. Handle 773 is generation 3 on channel 5 (3 * 256 + 5).
constexpr int kChannelBits = 8;  // a handle is (generation << 8) | channel
constexpr int kMaxChannels = 128;
// Ids of sounds waiting for their samples lie above every channel handle.
constexpr int kFirstWaitingId = 1 << 30;
// Clips shorter than this render at once on first play; longer ones on the worker.
constexpr int kRenderAtOnceSamples = AudioClip::kSampleRate;

int ChannelOf(int handle) {
    return handle & ((1 << kChannelBits) - 1);
}
}  // namespace

// A clip converted to the device's rate and channel count at one pitch.
struct SdlAudioBackend::Buffer {
    AudioClipPtr clip;  // keeps the clip (and so this cache key) alive
    // The chunk points into this memory without copying it, so it must not be resized once the
    // chunk is made.
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Buffer() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

SdlAudioBackend::SdlAudioBackend() : nextWaitingId_(kFirstWaitingId) {}
SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(std::string& error) {
    const bool opened = OpenDevice(error);
    opening_ = false;
    // Sounds that waited for a device that did not open are dropped: their sources keep time silently.
    if (!opened) waiting_.clear();
    // Start queues nothing while the device is closed, so long clips are queued now; the sounds
    // themselves start in Update.
    for (const Waiting& w : waiting_)
        if (!RendersAtOnce(*w.clip)) RenderAhead(w.clip);
    return opened;
}

void SdlAudioBackend::RenderAhead(const AudioClipPtr& clip) {
    if (!renderer_) renderer_ = std::make_unique<ClipRenderer>();
    renderer_->Queue(clip);
}

bool SdlAudioBackend::OpenDevice(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initedSubsystem_ = true;
    }
    // A device that fails to open leaves the audio subsystem running: quitting it waits for SDL's
    // device watcher thread to wake from its tenth-of-a-second sleep, which held up the first frame of
    // every run without sound. The sleeping thread ends with the process.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Another rate or channel count is fine, as BufferFor converts to it; the sample type has to
    // match because buffers hold int16_t.
    if (format != AUDIO_S16SYS) {
        error = "the device does not take 16-bit samples";
        Mix_CloseAudio();
        return false;
    }
    deviceRate_ = frequency;
    deviceChannels_ = channels;
    channelCount_ = Mix_AllocateChannels(32);
    generations_.assign(kMaxChannels, 0);
    open_ = true;
    return true;
}

SdlAudioBackend::Buffer* SdlAudioBackend::BufferFor(const AudioClipPtr& clip, float pitch) {
    // Pitches that round to the same hundredth share a buffer: 1.004 and 1.0 both give key 100.
    // Key 0 would make the step below zero, so pitch must be at least 0.01.
    int pitchKey = static_cast<int>(std::lround(pitch * 100));
    auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second.get();
    auto buffer = std::make_unique<Buffer>();
    buffer->clip = clip;
    // Renders on this thread if the clip is not rendered yet, hence the RendersAtOnce check before
    // StartNow.
    const auto& src = clip->data();
    // Resampling by the pitch plays it faster and higher (or slower and lower).
    const double step = static_cast<double>(AudioClip::kSampleRate) * (pitchKey / 100.0) / deviceRate_;
    // On a 48000 Hz device at pitch 1 the step is 0.91875, so 44100 samples become 48000 frames.
    // An empty clip still gets one silent frame.
    const size_t frames = src.empty() ? 0 : static_cast<size_t>(src.size() / step);
    buffer->pcm.resize(std::max<size_t>(frames, 1) * deviceChannels_, 0);
    for (size_t i = 0; i < frames; ++i) {
        double at = i * step;
        size_t a = static_cast<size_t>(at);
        size_t b = std::min(a + 1, src.size() - 1);
        double frac = at - a;
        auto v = static_cast<int16_t>(src[a] + (src[b] - src[a]) * frac);
        for (int c = 0; c < deviceChannels_; ++c) buffer->pcm[i * deviceChannels_ + c] = v;
    }
    buffer->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer->pcm.data()),
                                      static_cast<Uint32>(buffer->pcm.size() * sizeof(int16_t)));
    Buffer* raw = buffer.get();
    buffers_[key] = std::move(buffer);
    return raw;
}

void SdlAudioBackend::FreeOffsetChunk(int channel) {
    if (auto it = offsetChunks_.find(channel); it != offsetChunks_.end()) {
        Mix_FreeChunk(it->second);
        offsetChunks_.erase(it);
    }
}

bool SdlAudioBackend::RendersAtOnce(const AudioClip& clip) {
    return clip.rendered() || clip.samples() < kRenderAtOnceSamples;
}

int SdlAudioBackend::Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) {
    if (!(open_ || opening_) || !clip) return -1;
    if (open_ && RendersAtOnce(*clip)) return StartNow(clip, pitch, gain, loop, offset);
    // Before the device opens nothing is rendered: a device that does not open plays none of it.
    if (open_) RenderAhead(clip);
    Waiting w;
    w.id = nextWaitingId_ = nextWaitingId_ == INT32_MAX ? kFirstWaitingId : nextWaitingId_ + 1;
    w.clip = clip;
    w.pitch = pitch;
    w.gain = gain;
    w.loop = loop;
    w.offset = offset;
    w.askedAt = Clock::now();
    waiting_.push_back(std::move(w));
    return waiting_.back().id;
}

void SdlAudioBackend::Update() {
    if (!open_) return;
    for (size_t i = 0; i < waiting_.size();) {
        Waiting& w = waiting_[i];
        if (w.paused || !RendersAtOnce(*w.clip)) {
            ++i;
            continue;
        }
        double waited = std::chrono::duration<double>(Clock::now() - w.askedAt).count();
        // The position runs in clip time: offset 1 s and 0.2 s waited at pitch 2 give 1.4 s. A
        // sound that does not loop and would have ended by now is dropped unheard.
        double at = w.offset + waited * w.pitch;
        const double length = w.clip->length();
        if (w.loop && length > 0) at = std::fmod(at, length);
        if (at < length) {
            int handle = StartNow(w.clip, w.pitch, w.gain, w.loop, static_cast<float>(at));
            // Recorded before the erase below, which invalidates w. The caller keeps the waiting
            // id, and Resolve maps it from here on.
            if (handle >= 0) startedFromWaiting_[w.id] = handle;
        }
        waiting_.erase(waiting_.begin() + static_cast<long>(i));
    }
}

SdlAudioBackend::Waiting* SdlAudioBackend::FindWaiting(int id) {
    for (Waiting& w : waiting_)
        if (w.id == id) return &w;
    return nullptr;
}

int SdlAudioBackend::Resolve(int handle) const {
    if (handle < kFirstWaitingId) return handle;
    auto it = startedFromWaiting_.find(handle);
    return it == startedFromWaiting_.end() ? -1 : it->second;
}

int SdlAudioBackend::StartNow(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) {
    Buffer* buffer = BufferFor(clip, pitch);
    if (!buffer->chunk) return -1;
    Mix_Chunk* chunk = buffer->chunk;
    Mix_Chunk* offsetChunk = nullptr;
    if (offset > 0) {
        // The buffer is already resampled, so clip seconds are divided by pitch: 1 s at pitch 2 on
        // a 48000 Hz stereo device skips 24000 frames, or 48000 values. Multiplying by the
        // channels last keeps the cut on a whole frame.
        size_t skip = static_cast<size_t>(offset / pitch * deviceRate_) * deviceChannels_;
        if (skip >= buffer->pcm.size()) return -1;
        offsetChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer->pcm.data() + skip),
                                        static_cast<Uint32>((buffer->pcm.size() - skip) * sizeof(int16_t)));
        chunk = offsetChunk;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With no free channel the pool doubles (32, 64, 128) and the play is tried once more; at the
    // limit the sound is refused.
    if (channel < 0 && channelCount_ < kMaxChannels) {
        channelCount_ = Mix_AllocateChannels(std::min(kMaxChannels, channelCount_ * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= kMaxChannels) {
        if (offsetChunk) Mix_FreeChunk(offsetChunk);
        return -1;
    }
    FreeOffsetChunk(channel);  // left from an earlier sound that ended by itself
    if (offsetChunk) offsetChunks_[channel] = offsetChunk;
    // Volume belongs to the channel and would otherwise be left from its previous sound. Gain 0.5
    // gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    uint32_t generation = ++generations_[channel] & 0x3FFFFF;
    return static_cast<int>(generation << kChannelBits) | channel;
}

bool SdlAudioBackend::Owns(int handle) const {
    // Tested first because generations_ is empty until a device opens. A sound that ended by
    // itself still owns its channel until another starts there or Stop is called.
    if (!open_ || handle < 0) return false;
    int channel = ChannelOf(handle);
    return channel < kMaxChannels &&
           static_cast<uint32_t>(handle >> kChannelBits) == (generations_[channel] & 0x3FFFFF);
}

void SdlAudioBackend::Stop(int handle) {
    if (handle >= kFirstWaitingId) {
        std::erase_if(waiting_, [&](const Waiting& w) { return w.id == handle; });
        int started = Resolve(handle);
        startedFromWaiting_.erase(handle);
        handle = started;
    }
    if (!Owns(handle)) return;  // the channel already plays something else
    int channel = ChannelOf(handle);
    Mix_HaltChannel(channel);
    FreeOffsetChunk(channel);
    // Makes the handle stale, so a second Stop with it does nothing.
    ++generations_[channel];
}

void SdlAudioBackend::SetGain(int handle, float gain) {
    // A waiting sound takes this gain when it starts; until then its id resolves to -1, which Owns
    // refuses.
    if (Waiting* w = handle >= kFirstWaitingId ? FindWaiting(handle) : nullptr) w->gain = gain;
    handle = Resolve(handle);
    if (Owns(handle))
        Mix_Volume(ChannelOf(handle),
                   static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Pause(int handle) {
    // A repeated Pause keeps the first pausedAt, so Resume takes off the whole pause.
    if (Waiting* w = handle >= kFirstWaitingId ? FindWaiting(handle) : nullptr; w && !w->paused) {
        w->paused = true;
        w->pausedAt = Clock::now();
    }
    handle = Resolve(handle);
    if (Owns(handle)) Mix_Pause(ChannelOf(handle));
}

void SdlAudioBackend::Resume(int handle) {
    if (Waiting* w = handle >= kFirstWaitingId ? FindWaiting(handle) : nullptr; w && w->paused) {
        w->paused = false;
        // Asked at 0 s, paused at 0.1 and resumed at 0.6 moves askedAt to 0.5, leaving 0.1 s
        // waited.
        w->askedAt += Clock::now() - w->pausedAt;  // time paused does not count as played
    }
    handle = Resolve(handle);
    if (Owns(handle)) Mix_Resume(ChannelOf(handle));
}

void SdlAudioBackend::Close() {
    opening_ = false;
    if (!open_) {
        waiting_.clear();
        return;
    }
    renderer_.reset();
    waiting_.clear();
    startedFromWaiting_.clear();
    // Sounds halt before their memory goes: offset chunks point into the buffers' samples, so they
    // are freed first, then the buffers, and the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [channel, chunk] : offsetChunks_) Mix_FreeChunk(chunk);
    offsetChunks_.clear();
    buffers_.clear();
    Mix_CloseAudio();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    open_ = false;
}

}  // namespace engine
