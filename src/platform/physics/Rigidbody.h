#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

struct BodyRecord;

enum class ForceMode {
    Force,          // mass × distance / time², spread over the next fixed step
    Acceleration,   // distance / time², spread over the next fixed step, whatever the mass
    Impulse,        // mass × distance / time, at once
    VelocityChange, // distance / time, at once, whatever the mass
};

// Makes its object a simulated body: the colliders on the same object give it its shape. Axis
// freezes are in world space; a velocity set by code obeys them too.
//
// Resting: a dynamic body that can only move along gravity (x and z position and every rotation
// frozen, gravity on) is held as a static support once it has come to rest on static colliders or
// on other held bodies. Held bodies cost nothing per step and are not woken by contacts: nothing
// that hits such a body from the side could move it anyway. It moves again, with every body held
// on top of it, the moment one of its supports is removed (destroyed, deactivated, its collider
// disabled) or moved by code, or when code moves it, sets its velocity or wakes it.
class Rigidbody final : public Component {
public:
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Linear and angular drag: the share of the velocity lost per second is 1 − e^(−drag).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned constraints);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // The body's world position: its object's, or where the simulation has it.
    glm::vec3 position() const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();
    // Starts the body held at rest on `supports` (objects whose colliders hold it up), as if it had
    // already come to rest there, so that a figure built in place does not settle first. Taken
    // when the body enters the simulation: a support that is not static or held by then, or a
    // body that cannot rest, leaves it to fall and come to rest as usual.
    void startResting(std::vector<Ref<GameObject>> supports);

    // 1 on the axes the constraints leave free, 0 on the frozen ones.
    glm::vec3 linearFactor() const;
    glm::vec3 angularFactor() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Simulation;
    void changed();

    BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    unsigned constraints_ = None;
    std::vector<Ref<GameObject>> startSupports_; // until the body enters the simulation
    // Velocities while no simulated body exists yet (created on the next step).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

} // namespace platform
