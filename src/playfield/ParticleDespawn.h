#pragma once
#include "platform/core/Component.h"
#include "platform/pool/IPoolable.h"

// Returns a pooled particle effect to its pool as soon as its particle system stops (the system
// must report its stop). Each spawn plays the effect afresh at its new place, also when the pool
// was full and took the object back mid-flight.
class ParticleDespawn : public platform::Component, public platform::IPoolable {
public:
    void onParticleSystemStopped() override;
    void onSpawned() override;
};
