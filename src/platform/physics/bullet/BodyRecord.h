#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Transform.h"
#include "physics/PhysicsMaterial.h"
#include "physics/bullet/ShapeSet.h"

class btRigidBody;

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Simulation;

// Everything the simulation keeps for one object that has colliders or a body. It watches the
// object's transform, so that a sync visits only the records that changed.
struct BodyRecord final : TransformWatcher {
    static constexpr std::size_t unlisted = std::numeric_limits<std::size_t>::max();

    enum class Mode {
        Static,    // colliders without a body
        Kinematic, // moved by code only
        Dynamic,   // simulated
        Resting,   // a dynamic body held as a static support
    };

    std::uint32_t id = 0;
    std::size_t slot = 0; // index in the simulation's list
    std::size_t syncSlot = unlisted;   // index in its list of records to sync
    std::size_t movingSlot = unlisted; // index in its list of moving records
    bool movingChanged = false;        // its mode changed since that list was brought up to date
    Simulation* simulation = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;

    std::unique_ptr<btRigidBody> body; // null until the next sync builds it
    ShapeSet shapes;
    Mode mode = Mode::Static;
    bool inWorld = false;
    bool listedMoving = false;  // Bullet put it on its list of moving bodies when it was added
    bool gone = false;          // its components left: it leaves the world with the next batch
    bool needsBuild = true;     // colliders or shapes changed: new shapes and a new body
    bool needsConfigure = false; // body settings changed: same shapes
    bool rotates = true;        // some rotation axis is free
    glm::vec3 builtScale{1.0f};
    int layer = 0;
    PhysicsMaterial material;

    glm::vec3 pendingForce{0.0f};      // applied in every substep of the next fixed step
    glm::vec3 velocityBeforeSolve{0.0f};

    // Resting (see Rigidbody): only bodies that can move along gravity alone qualify.
    bool canRest = false;
    int stepsAtRest = 0;
    std::vector<BodyRecord*> supports;   // what a resting body lies on
    std::vector<BodyRecord*> dependents; // resting bodies that lie on this one (and gone ones, see listsGone)
    bool listsGone = false;              // dependents may hold records that are gone
    std::vector<BodyRecord*> supportsFound; // scratch of the resting pass
    bool sunkIn = false;                     // scratch: still overlaps a support
    float overlap = 0.0f;                    // scratch: how deep, at the most
    float lastOverlap = -1.0f;               // the same a step before; negative: not sunk in then

    bool staticLike() const { return mode != Mode::Dynamic; }
    void transformChanged() override;
};

} // namespace platform
