#pragma once
#include "core/Component.h"
#include "physics/PhysicsMaterial.h"
#include "physics/RaycastHit.h"
#include "render/Ray.h"

namespace platform {

class Rigidbody;
struct BodyRecord;

// A collision shape on its object, sized by the object's world scale. Without a Rigidbody on the
// same object the collider is static. Several colliders on one object form one body; the first
// one's material stands for the body. A collider on a child of a body is a static collider of
// its own that follows the child.
class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Cylinder, Mesh };
    virtual Kind kind() const = 0;

    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    Rigidbody* attachedRigidbody() const;

    // Casts `ray` against this collider alone, in world space. False when it misses, when the
    // hit lies beyond `maxDistance`, when the ray starts inside, or when the collider is off.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    void onEnable() override;
    void onDisable() override;
    // Subclasses call this when a dimension changes, so the body is rebuilt before the next step.
    void shapeChanged();
    // The hit in world space for a ray with a unit direction; `hit.collider` is filled in later.
    virtual bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

private:
    friend class Simulation;
    BodyRecord* record_ = nullptr;
    PhysicsMaterial material_;
};

} // namespace platform
