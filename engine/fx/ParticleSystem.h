#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

// One live particle. Positions and velocities are in the system's space: world units (y up), or design
// units (y down) for a system drawn as UI.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float size = 1;
};

// A small particle emitter drawn as shapes: Emit puts particles at the object's position (or a given
// point) with a random life, speed and direction in a cone; every frame they move, fall with gravity,
// change colour over their life and die when their life runs out.
class ParticleSystem : public Component, public Drawable {
  public:
    int maxParticles = 1000;
    Vector2 lifetime{1, 1};    // seconds, min and max
    Vector2 speed{1, 1};       // units per second, min and max
    float direction = 90;      // degrees, counter-clockwise from the right: 90 is up on screen in both spaces
    float spread = 0;          // degrees either side of the direction
    Vector2 gravity{0, 0};     // units per second squared, y up (negative falls) in both spaces
    Vector2 size{0.1f, 0.1f};  // diameter, min and max
    // Colour over the life, keys spread evenly from birth to death (one key: a constant colour).
    std::vector<Color> colorOverLife{Color::white()};
    // Drawn as UI (design units, over the canvas it sits in) instead of in the world.
    bool ui = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // Emits at the object's position (the centre of its rect for a UI system).
    void Emit(int count);
    void Emit(int count, Vector2 at);
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Copies up to `max` live particles into `out`; answers how many.
    int GetParticles(std::vector<Particle>& out, int max) const;
    // Moves every particle on by `seconds` and removes the dead. Done each frame in LateUpdate, so code
    // reading the particles in Update sees those about to die this frame.
    void Simulate(float seconds);
    Vector2 EmitPoint() const;

    static Color ColorAt(const std::vector<Color>& keys, float t);

    void LateUpdate() override;
    void Draw(DrawList& list) override;

  private:
    std::vector<Particle> particles_;
};

}  // namespace engine
