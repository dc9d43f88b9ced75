#pragma once

namespace engine {

// Registers the AudioSource content component and the content validator of "sounds/" descriptions.
void RegisterAudioComponents();

}  // namespace engine
