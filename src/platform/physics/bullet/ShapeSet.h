#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace platform {

class Collider;
class Mesh;

// The Bullet shapes of one object's colliders. A single collider centred on the object is the
// body's shape itself and follows scale changes in place; anything else is a compound.
class ShapeSet {
public:
    ShapeSet();
    ~ShapeSet();
    ShapeSet(const ShapeSet&) = delete;
    ShapeSet& operator=(const ShapeSet&) = delete;

    // `scale` is the object's world scale (absolute values); `movable` bodies cannot use
    // triangle meshes and get the mesh's hull instead.
    void build(const std::vector<Collider*>& colliders, const glm::vec3& scale, bool movable);
    // False when the shapes must be built anew for the new scale.
    bool rescale(const glm::vec3& scale);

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
};

} // namespace platform
