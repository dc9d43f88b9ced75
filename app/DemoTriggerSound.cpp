/*
 * Looks up the AudioSource on the same object, plays its clip as a one-shot, then counts and logs
 * the hit.
 */
#include "app/DemoTriggerSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace app {
using namespace engine;

void DemoTriggerSound::OnTriggerEnter2D(Collider2D* other) {
    auto* sound = GetComponent<AudioSource>();
    // Without an AudioSource the entry isn't counted or logged either.
    if (!sound) return;
    sound->PlayOneShot(sound->clip);
    ++plays_;
    Log::Info("demo: hit sound for " + other->gameObject()->name());
}

}  // namespace app
