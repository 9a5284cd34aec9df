#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "physics/Collider.h"
#include "render/Mesh.h"

namespace platform {

// A collider made from a mesh in the object's own space. Convex, it is the mesh's convex hull and
// may belong to a moving body; non-convex, it is the triangles themselves, is only static (a body
// with one uses its hull instead), and its ray hits report the texture coordinate.
class MeshCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Mesh; }
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    // The hull's faces as planes (xyz outward normal, w offset) in the object's own space.
    const std::vector<glm::vec4>& hullPlanes() const;

protected:
    bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    bool raycastTriangles(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    bool raycastHull(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
    mutable std::vector<glm::vec4> hullPlanes_;
    mutable bool hullBuilt_ = false;
};

} // namespace platform
