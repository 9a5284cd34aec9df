/*
 * Turns an object's colliders into one Bullet shape tree and finds the collider behind a contact
 * again. Building starts by clearing the old tree, then either makes a single collider the root or
 * puts a child per collider into a compound. Shapes are created at the collider's own size and
 * carry the world scale as Bullet local scaling, so a lone centred shape can be rescaled without a
 * rebuild. Shapes, triangle arrays and meshes are owned here, so a body must not outlive the set
 * whose root it uses.
 */
#include "physics/bullet/ShapeSet.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include "core/Log.h"
#include "physics/BoxCollider.h"
#include "physics/CylinderCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "physics/bullet/BulletMath.h"

namespace platform {
namespace {
// Bullet keeps a margin around convex shapes; box and cylinder shapes carve it out of their own
// size, hulls are shrunk by it, so every shape collides at its true surface. Small shapes get a
// smaller margin so that their corners stay sharp.
constexpr float kMaxMargin = 0.04f;

// Takes a tenth of the smallest scaled half extent, within limits: 0.1 gives 0.01, 0.5 would give
// 0.05 and is cut to 0.04.
float marginFor(const glm::vec3& halfExtents) {
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return std::clamp(smallest * 0.1f, 0.001f, kMaxMargin);
}

float largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

glm::vec3 centerOf(const Collider& c) {
    switch (c.kind()) {
    case Collider::Kind::Box: return static_cast<const BoxCollider&>(c).center();
    case Collider::Kind::Sphere: return static_cast<const SphereCollider&>(c).center();
    case Collider::Kind::Cylinder: return static_cast<const CylinderCollider&>(c).center();
    case Collider::Kind::Mesh: return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}
} // namespace

ShapeSet::ShapeSet() = default;
ShapeSet::~ShapeSet() { clear(); }

void ShapeSet::clear() {
    root_ = nullptr;
    // Compounds point at their children: drop the root (last) first.
    while (!owned_.empty()) owned_.pop_back();
    // Only after the shapes: the triangle shapes point into these arrays, and the arrays into the
    // vertices and indices of the meshes dropped next.
    meshes_.clear();
    meshData_.clear();
    colliders_.clear();
    single_ = false;
    offset_ = glm::vec3(0.0f);
}

btCollisionShape* ShapeSet::keep(btCollisionShape* shape) {
    owned_.emplace_back(shape);
    return shape;
}

// Spheres and cylinders must stay round, so they take the largest scale across their round axes: a
// cylinder scaled (2, 3, 1) gets (2, 3, 2).
btVector3 ShapeSet::scalingFor(const Collider& c, const glm::vec3& s) {
    switch (c.kind()) {
    case Collider::Kind::Sphere: return btVector3(largest(s), largest(s), largest(s));
    case Collider::Kind::Cylinder: {
        float r = std::max(s.x, s.z);
        return btVector3(r, s.y, r);
    }
    case Collider::Kind::Box:
    case Collider::Kind::Mesh: return toBt(s);
    }
    return toBt(s);
}

// Returns null only for a mesh without a triangle; build puts an empty shape in its place.
btCollisionShape* ShapeSet::makeShape(const Collider& c, const glm::vec3& scale, bool movable) {
    btCollisionShape* shape = nullptr;
    switch (c.kind()) {
    case Collider::Kind::Box: {
        glm::vec3 half = static_cast<const BoxCollider&>(c).size() * 0.5f;
        shape = keep(new btBoxShape(toBt(half)));
        // Bullet does not scale the margin of a box or cylinder, so it is worked out from the
        // scaled size.
        shape->setMargin(marginFor(half * scale));
        break;
    }
    case Collider::Kind::Sphere:
        shape = keep(new btSphereShape(static_cast<const SphereCollider&>(c).radius()));
        break;
    case Collider::Kind::Cylinder: {
        const auto& cyl = static_cast<const CylinderCollider&>(c);
        glm::vec3 half(cyl.radius(), cyl.height() * 0.5f, cyl.radius());
        shape = keep(new btCylinderShape(toBt(half)));
        shape->setMargin(marginFor(half * glm::vec3(std::max(scale.x, scale.z), scale.y, std::max(scale.x, scale.z))));
        break;
    }
    case Collider::Kind::Mesh: shape = makeMeshShape(c, scale, movable); break;
    }
    if (shape != nullptr) shape->setLocalScaling(scalingFor(c, scale));
    return shape;
}

btCollisionShape* ShapeSet::makeMeshShape(const Collider& c, const glm::vec3& scale, bool movable) {
    const auto& mc = static_cast<const MeshCollider&>(c);
    const std::shared_ptr<const Mesh>& mesh = mc.mesh();
    if (!mesh || mesh->indices().size() < 3) return nullptr;
    const auto& verts = mesh->vertices();
    if (mc.convex() || movable) {
        if (!mc.convex()) Log::warning("physics: a moving body collides with the hull of its non-convex mesh (", c.name(), ")");
        // Shrink the hull by the margin (in the mesh's own units) so it collides at its surface.
        const float margin = 0.01f;
        btConvexHullComputer hull;
        // The shrink happens before scaling: at scale 2 it is 0.005 mesh units, which become the
        // 0.01 margin. The lower bound avoids dividing by a zero scale, and 0.25 caps the shrink
        // at a quarter of the hull's inner radius so thin hulls keep their shape.
        hull.compute(&verts[0].position.x, sizeof(MeshVertex), static_cast<int>(verts.size()), margin / std::max(largest(scale), 1e-6f), 0.25f);
        auto* shape = new btConvexHullShape();
        // False puts off the bounds update, done once after the last point.
        for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
        shape->recalcLocalAabb();
        shape->setMargin(margin);
        return keep(shape);
    }
    // Bullet reads the triangles in place; the mesh stays alive with these shapes.
    meshData_.push_back(mesh);
    auto* array = new btTriangleIndexVertexArray(
        static_cast<int>(mesh->indices().size() / 3),
        reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices().data())), 3 * sizeof(std::uint32_t),
        static_cast<int>(verts.size()), const_cast<btScalar*>(&verts[0].position.x), sizeof(MeshVertex));
    meshes_.emplace_back(array);
    auto* triangles = keep(new btBvhTriangleMeshShape(array, true));
    // The wrapper carries the scale, so a new scale leaves the triangle tree as it is; scaling the
    // inner shape would rebuild it.
    return keep(new btScaledBvhTriangleMeshShape(static_cast<btBvhTriangleMeshShape*>(triangles), btVector3(1, 1, 1)));
}

void ShapeSet::build(const std::vector<Collider*>& colliders, const glm::vec3& scale, Motion motion) {
    clear();
    colliders_ = colliders;
    if (colliders.empty()) {
        root_ = keep(new btEmptyShape());
        return;
    }
    const bool movable = motion == Motion::Simulated;
    const glm::vec3 center = centerOf(*colliders[0]) * scale;
    if (colliders.size() == 1 && (center == glm::vec3(0.0f) || motion == Motion::Fixed)) {
        root_ = makeShape(*colliders[0], scale, movable);
        // Stays false for an unusable mesh, so rescale then asks for a new build.
        single_ = root_ != nullptr;
        if (single_) offset_ = center;
        if (root_ == nullptr) root_ = keep(new btEmptyShape());
        return;
    }
    auto* compound = new btCompoundShape(true, static_cast<int>(colliders.size()));
    for (Collider* c : colliders) {
        btCollisionShape* child = makeShape(*c, scale, movable);
        // Keeps child numbers equal to collider numbers, which colliderAt relies on.
        if (child == nullptr) child = keep(new btEmptyShape());
        // The compound itself is never scaled, so each child's centre is: (0, 1, 0) at scale (1,
        // 2, 1) lies at (0, 2, 0).
        btTransform local(btQuaternion::getIdentity(), toBt(centerOf(*c) * scale));
        compound->addChildShape(local, child);
    }
    root_ = keep(compound);
}

bool ShapeSet::rescale(const glm::vec3& scale) {
    // The offset follows the scale too: a new body pose, as a new build gives it.
    if (!single_ || offset_ != glm::vec3(0.0f)) return colliders_.empty();
    // Replaces the old scaling instead of multiplying it: 2 and then 3 gives 3, not 6.
    root_->setLocalScaling(scalingFor(*colliders_[0], scale));
    return true;
}

// The offset is already scaled and only needs turning. It is zero for bodies that are not fixed,
// so Simulation can write a moving body's origin straight back as the object's position.
glm::vec3 ShapeSet::bodyPosition(const glm::vec3& position, const glm::quat& rotation) const {
    return offset_ == glm::vec3(0.0f) ? position : position + rotation * offset_;
}

Collider* ShapeSet::colliderAt(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    // An index that names no child, such as -1, falls back to the first collider.
    if (single_ || childIndex < 0 || childIndex >= static_cast<int>(colliders_.size())) return colliders_[0];
    return colliders_[static_cast<std::size_t>(childIndex)];
}

} // namespace platform
