#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/fx/ParticleSystem.h"

// Fireworks over the win panel: rockets rise from the mortar tubes and burst into sparks; every launch and
// burst is heard after the time sound takes from it to the listener.
class Fireworks : public engine::Component {
  public:
    static constexpr int kMaxParticles = 1000;

    std::vector<engine::Ref<engine::ParticleSystem>> mortars;
    // The sparks of the bursts.
    engine::Ref<engine::ParticleSystem> sparks;
    int sparksPerBurst = 60;
    std::vector<engine::AudioClipPtr> mortarSounds;
    std::vector<engine::AudioClipPtr> explodeSounds;
    engine::Vector2 listenerPosition{960, 1080};
    float speedOfSound = 343.2f;
    // Seconds between rockets while the fireworks are shown; 0 launches none by itself.
    float launchEvery = 0.7f;
    // The clip and distance of the last sound scheduled.
    engine::AudioClipPtr clip;
    float distance = 0;

    struct PendingSound {
        double at = 0;  // engine time it plays
        engine::AudioClipPtr clip;
        float volume = 1;
        float pitch = 1;
    };

    void Update() override;
    void LaunchRocket(int mortarTube);
    const std::vector<PendingSound>& pendingSounds() const { return pending_; }
    // Seconds a sound takes from `from` to the listener.
    float DelayFrom(engine::Vector2 from) const;

  private:
    void Schedule(const std::vector<engine::AudioClipPtr>& clips, engine::Vector2 from, float volume,
                  float minPitch, float maxPitch);
    void PlayDueSounds();

    std::vector<engine::Particle> particles_;
    std::vector<PendingSound> pending_;
    float sinceLaunch_ = 0;
    int nextTube_ = 0;
};
