/*
 * Binds the public fields of AudioSource and its parameterless playback methods to string names,
 * and hands the sound check to the content checker.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"

namespace engine {

void RegisterAudioComponents() {
    // Content refers to these strings, so changing one breaks content that uses it, even if the
    // member keeps its name.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    ContentCheck::RegisterValidator("sounds/", AudioClip::Validate);
}

}  // namespace engine
