#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace engine {

class SdlAudioBackend;

// The world's sound output. With a device it plays through SDL2_mixer; in headless runs, or when no
// device opens, it uses the null back-end (a log line says so, a headless one once per process) and
// everything else behaves the same: sources keep their play state and timing themselves.
class AudioModule : public EngineModule {
  public:
    // DeviceAfterFirstFrame opens the device in the world's second frame, so that opening it (and
    // loading the mixer) does not hold up the first picture; the sounds the first frame starts wait for
    // it and play from where they would have been.
    enum class Mode { Device, DeviceAfterFirstFrame, Null };

    explicit AudioModule(Mode mode = Mode::Device);

    // While one lives, every AudioModule made uses the null back-end and opens no device, whatever
    // its mode: for simulations and benchmarks, which nobody listens to. They nest.
    class Silence {
      public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };
    ~AudioModule() override;

    // The module of the current world, or nullptr when none was added (sources then keep time silently).
    static AudioModule* Current();

    AudioBackend& backend() { return *backend_; }
    bool audible() const { return backend_->audible(); }
    // Multiplies every sound (the listener volume).
    float masterVolume = 1;

    void Poll() override;
    void Shutdown() override;

  private:
    // Opens `device` (the back-end), or falls back to the null back-end with a log line saying why.
    void OpenOrFallBack(SdlAudioBackend& device);

    std::unique_ptr<AudioBackend> backend_;
    // Polls still to pass before a device opened after the first frame opens; -1 when none waits.
    int pollsBeforeOpen_ = -1;
};

}  // namespace engine
