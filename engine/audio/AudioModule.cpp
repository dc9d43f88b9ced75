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
    SdlAudioBackend& sdl = *device;
    backend_ = std::move(device);
    if (mode == Mode::DeviceAfterFirstFrame) {
        sdl.OpenLater();
        pollsBeforeOpen_ = 1;  // the first frame polls before it draws
        return;
    }
    OpenOrFallBack(sdl);
}

AudioModule::~AudioModule() = default;

void AudioModule::OpenOrFallBack(SdlAudioBackend& device) {
    std::string error;
    if (device.Open(error)) return;
    backend_ = std::make_unique<NullAudioBackend>();  // the device goes with the back-end it was
    Log::Warning("audio: no device (" + error + "), sound is off");
}

void AudioModule::Poll() {
    if (pollsBeforeOpen_ > 0) {
        --pollsBeforeOpen_;
    } else if (pollsBeforeOpen_ == 0) {
        pollsBeforeOpen_ = -1;
        // Until now the back-end was the device waiting to open.
        OpenOrFallBack(static_cast<SdlAudioBackend&>(*backend_));
    }
    backend_->Update();
}

AudioModule* AudioModule::Current() {
    return World::HasCurrent() ? World::Current().GetModule<AudioModule>() : nullptr;
}

// Closes the back-end but keeps the object, so backend() stays valid afterwards.
void AudioModule::Shutdown() {
    backend_->Close();
}

}  // namespace engine
