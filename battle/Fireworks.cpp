/*
 * Launches rockets from the tubes in turn and turns each rocket's end into a burst of sparks.
 * Update first looks for rockets that expire in this frame, then launches the next one if it is
 * due, and last plays the sounds whose time has come. Launches and bursts do not play sounds
 * directly: they queue them with a delay that grows with the distance to the listener.
 */
#include "battle/Fireworks.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "meta/SoundManager.h"

void Fireworks::Update() {
    const float dt = engine::Time::deltaTime();
    for (const auto& tube : mortars) {
        engine::ParticleSystem* system = tube.get();
        if (!system) continue;
        system->GetParticles(particles_, kMaxParticles);
        for (const engine::Particle& p : particles_) {
            // Its life ends within this frame: it bursts now.
            if (p.remainingLifetime >= dt) continue;
            if (engine::ParticleSystem* burst = sparks.get()) burst->Emit(sparksPerBurst, p.position);
            Schedule(explodeSounds, p.position, 1.0f, 0.5f, 1.5f);
        }
    }
    if (launchEvery > 0 && !mortars.empty()) {
        sinceLaunch_ += dt;
        if (sinceLaunch_ >= launchEvery) {
            // Starting again from 0 drops any excess, so a long frame launches one rocket and not
            // several at once.
            sinceLaunch_ = 0;
            LaunchRocket(nextTube_);
            nextTube_ = (nextTube_ + 1) % static_cast<int>(mortars.size());
        }
    }
    PlayDueSounds();
}

void Fireworks::LaunchRocket(int mortarTube) {
    if (mortarTube < 0 || mortarTube >= static_cast<int>(mortars.size()) || !mortars[mortarTube].get()) {
        engine::Log::Error("Fireworks: there is no mortar tube " + std::to_string(mortarTube));
        return;
    }
    engine::ParticleSystem* tube = mortars[mortarTube].get();
    tube->Emit(1);
    Schedule(mortarSounds, tube->EmitPoint(), 0.6f, 0.6f, 0.8f);
}

// Distance over speed: 686.4 units at 343.2 per second take 2 seconds. A speed of 0 or less means
// no delay.
float Fireworks::DelayFrom(engine::Vector2 from) const {
    const float dx = from.x - listenerPosition.x;
    const float dy = from.y - listenerPosition.y;
    return speedOfSound > 0 ? std::sqrt(dx * dx + dy * dy) / speedOfSound : 0.0f;
}

void Fireworks::Schedule(const std::vector<engine::AudioClipPtr>& clips, engine::Vector2 from, float volume,
                         float minPitch, float maxPitch) {
    if (clips.empty()) return;
    clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    distance = DelayFrom(from) * speedOfSound;
    pending_.push_back({engine::Time::timeAsDouble() + DelayFrom(from), clip, volume,
                        engine::Random::Range(minPitch, maxPitch)});
}

void Fireworks::PlayDueSounds() {
    const double now = engine::Time::timeAsDouble();
    auto* source = GetComponent<engine::AudioSource>();
    const bool soundOn = !SoundManager::Instance || SoundManager::Instance->soundaktifmi;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance lets a sound play in its own frame despite rounding in the sum of
        // time and delay.
        if (it->at > now + 1e-9) {
            ++it;
            continue;
        }
        if (source && soundOn && it->clip) {
            source->pitch = it->pitch;
            source->PlayOneShot(it->clip, it->volume);
        }
        // Due entries go even when sound is off, so muted sounds do not pile up and play together
        // later.
        it = pending_.erase(it);
    }
}
