#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace engine {

// The world's sound output. With a device it plays through SDL2_mixer; in headless runs, or when no
// device opens, it uses the null back-end (one log line says so) and everything else behaves the
// same: sources keep their play state and timing themselves.
class AudioModule : public EngineModule {
  public:
    enum class Mode { Device, Null };

    explicit AudioModule(Mode mode = Mode::Device);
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
