#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace engine {

// The world's sound output. With a device it plays through SDL2_mixer; in headless runs, or when no
// device opens, it uses the null back-end (a log line says so, a headless one once per process) and
// everything else behaves the same: sources keep their play state and timing themselves.
class AudioModule : public EngineModule {
  public:
    enum class Mode { Device, Null };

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

    void Poll() override { backend_->Update(); }
    void Shutdown() override;

  private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
