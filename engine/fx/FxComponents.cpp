/*
 * Binds ParticleSystem and its tuning fields to names in the ComponentRegistry, so content can set
 * them and call Emit by name.
 */
#include "engine/fx/FxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxComponents() {
    // Emit is overloaded, so the cast at the end of the chain picks the one-argument form, which
    // starts from EmitPoint; the form taking a position is not registered.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("size", &ParticleSystem::size)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("ui", &ParticleSystem::ui)
        .Field("sortingLayer", &ParticleSystem::sortingLayer)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Emit", static_cast<void (ParticleSystem::*)(int)>(&ParticleSystem::Emit));
}

}  // namespace engine
