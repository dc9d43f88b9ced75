#include "engine/audio/AudioModule.h"

#include <atomic>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::atomic<int> silences{0};
std::atomic<bool> saidHeadless{false};
}  // namespace

AudioModule::Silence::Silence() {
    ++silences;
}

AudioModule::Silence::~Silence() {
    --silences;
}

AudioModule::AudioModule(Mode mode) {
    if (mode == Mode::Null || silences > 0) {
        backend_ = std::make_unique<NullAudioBackend>();
        // A campaign makes a world per battle: saying it once is enough.
        if (!saidHeadless.exchange(true)) Log::Info("audio: headless run, sound is off");
        return;
    }
    auto device = std::make_unique<SdlAudioBackend>();
    std::string error;
    if (device->Open(error)) {
        backend_ = std::move(device);
        return;
    }
    backend_ = std::make_unique<NullAudioBackend>();
    Log::Warning("audio: no device (" + error + "), sound is off");
}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::Current() {
    return World::HasCurrent() ? World::Current().GetModule<AudioModule>() : nullptr;
}

void AudioModule::Shutdown() {
    backend_->Close();
}

}  // namespace engine
