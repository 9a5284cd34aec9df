#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Collider;
class Mesh;

// The Bullet shapes of one object's colliders. A single collider centred on the object is the
// body's shape itself and follows scale changes in place; so is the single collider of a body that
// never moves, centred or not, its body placed at the collider's centre. Anything else is a
// compound, and every pair with a compound walks its children.
class ShapeSet {
public:
    // How the body moves: by the simulation, by code, or never.
    enum class Motion { Simulated, Driven, Fixed };

    ShapeSet();
    ~ShapeSet();
    ShapeSet(const ShapeSet&) = delete;
    ShapeSet& operator=(const ShapeSet&) = delete;

    // `scale` is the object's world scale (absolute values); simulated bodies cannot use
    // triangle meshes and get the mesh's hull instead.
    void build(const std::vector<Collider*>& colliders, const glm::vec3& scale, Motion motion);
    // False when the shapes must be built anew for the new scale.
    bool rescale(const glm::vec3& scale);
    // Where the body lies for an object at `position` turned by `rotation`: at the centre of a
    // fixed body's collider.
    glm::vec3 bodyPosition(const glm::vec3& position, const glm::quat& rotation) const;

    btCollisionShape* root() const { return root_; }
    bool empty() const { return colliders_.empty(); }
    // The collider behind a contact's child index (the compound's child, or the single shape).
    Collider* colliderAt(int childIndex) const;

private:
    btCollisionShape* makeShape(const Collider& collider, const glm::vec3& scale, bool movable);
    btCollisionShape* makeMeshShape(const Collider& collider, const glm::vec3& scale, bool movable);
    static btVector3 scalingFor(const Collider& collider, const glm::vec3& scale);
    btCollisionShape* keep(btCollisionShape* shape);
    void clear();

    std::vector<std::unique_ptr<btCollisionShape>> owned_; // every shape, root last
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes_;
    std::vector<std::shared_ptr<const Mesh>> meshData_;    // the triangles Bullet reads in place
    std::vector<Collider*> colliders_;
    btCollisionShape* root_ = nullptr;
    bool single_ = false;
    glm::vec3 offset_{0.0f}; // of the single shape from the object, in the object's space
};

} // namespace platform
