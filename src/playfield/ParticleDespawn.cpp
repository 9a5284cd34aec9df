/*
 * Ties an effect's pooling to its particle system. Clearing before playing removes particles left
 * from the last use, which would otherwise linger into the new one.
 */
#include "playfield/ParticleDespawn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/render/ParticleSystem.h"

void ParticleDespawn::onParticleSystemStopped() { platform::Engine::current()->pools().despawn(gameObject()); }

void ParticleDespawn::onSpawned() {
    if (auto* particles = getComponent<platform::ParticleSystem>()) {
        particles->clear();
        particles->play();
    }
}
