#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "core/EngineSystem.h"
#include "physics/PhysicsStats.h"
#include "physics/RaycastHit.h"
#include "render/Ray.h"

namespace platform {

class Engine;
class Simulation;

// The rigid-body simulation of one engine. Whoever owns the engine makes the world right after it
// and drops it before it (a member declared after the engine, or a local after it in a test): the
// world adds itself to the engine's systems and steps on its fixed clock. Colliders and bodies find
// the world of the running engine through current(); without a world they do nothing.
//
// Each fixed step is split into substeps so that no moving body travels further than
// maxTravelPerSubstep() in one of them; contacts therefore never rely on continuous collision
// detection. A contact begin is reported once per touching pair, from the substep they touch
// until the substep they separate, to every enabled component of both objects, after the step.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr std::uint32_t allLayers = 0xffffffffu;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null.
    static PhysicsWorld* current();

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // The collision matrix over the object layers 0–31; every pair collides until told otherwise.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    float maxTravelPerSubstep() const;
    void setMaxTravelPerSubstep(float distance);
    int maxSubsteps() const;
    void setMaxSubsteps(int substeps);

    // The nearest collider on `layerMask` along `ray` within `maxDistance`.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask = allLayers);

    // Brings every body up to date with what code did to its object (moves, scale, colliders,
    // body settings). Steps and queries do this themselves first.
    void syncTransforms();

    const PhysicsStats& stats() const;

    void fixedStep(float dt) override;
    // Bodies of objects destroyed this frame leave the world together.
    void endFrame() override;

private:
    friend class Collider;
    friend class Rigidbody;
    Simulation& simulation() { return *simulation_; }

    Engine& engine_;
    std::unique_ptr<Simulation> simulation_;
};

} // namespace platform
