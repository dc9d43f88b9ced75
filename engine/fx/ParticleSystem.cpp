/*
 * Keeps live particles in one vector: Emit appends to it, LateUpdate advances it through Simulate,
 * which also erases the expired, and Draw paints a circle for each one left. The ui flag decides
 * the space in all these steps, so switching it while particles are alive would leave their stored
 * positions and velocities in the old space.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Design units grow downwards; the system's directions and gravity are given y up.
float UpSign(bool ui) {
    return ui ? -1.0f : 1.0f;
}
}  // namespace

Vector2 ParticleSystem::EmitPoint() const {
    if (ui) {
        if (auto* rect = GetComponent<UIRect>()) {
            DrawRect r = rect->WorldRect();
            return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        }
    }
    // Also reached by a UI system whose object has no UIRect.
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void ParticleSystem::Emit(int count) {
    Emit(count, EmitPoint());
}

void ParticleSystem::Emit(int count, Vector2 at) {
    // The cap cuts a burst short: with 990 alive and maxParticles 1000, Emit(50) adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = at;
        const float angle = (direction + Random::Range(-spread, spread)) * kDegrees;
        const float v = Random::Range(speed.x, speed.y);
        // With direction 90, spread 0 and speed 2 this is about (0, 2) in the world and (0, -2) in
        // UI, upwards on screen in both.
        p.velocity = {std::cos(angle) * v, UpSign(ui) * std::sin(angle) * v};
        // The floor keeps Draw's division by startLifetime away from zero.
        p.startLifetime = std::max(0.001f, Random::Range(lifetime.x, lifetime.y));
        p.remainingLifetime = p.startLifetime;
        p.size = Random::Range(size.x, size.y);
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out, int max) const {
    const int n = std::min(max, static_cast<int>(particles_.size()));
    out.assign(particles_.begin(), particles_.begin() + n);
    return n;
}

void ParticleSystem::Simulate(float seconds) {
    const Vector2 g{gravity.x, UpSign(ui) * gravity.y};
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        // Velocity changes before position, so the step already uses the new speed: from rest,
        // gravity -10 over 0.1 s moves a world particle by -0.1.
        p.velocity = p.velocity + g * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

Color ParticleSystem::ColorAt(const std::vector<Color>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (keys.size() == 1) return keys.front();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // Three keys at t = 0.75 give scaled 1.5, so i = 1 and f = 0.5. At t = 1 the limit holds i at
    // 1 with f = 1, which yields the last key and keeps keys[i + 1] in range.
    const size_t i = std::min(static_cast<size_t>(scaled), keys.size() - 2);
    const float f = scaled - static_cast<float>(i);
    const Color& a = keys[i];
    const Color& b = keys[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    if (ui) {
        list.SetSpace(DrawSpace::UI);
    } else {
        list.SetSpace(DrawSpace::World);
        list.SetKey({SortingLayers::IndexOf(sortingLayer), sortingOrder});
    }
    for (const Particle& p : particles_) {
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        list.FillCircle(p.position, p.size * 0.5f, ColorAt(colorOverLife, age));
    }
}

}  // namespace engine
