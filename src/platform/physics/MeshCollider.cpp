/*
 * Casts rays against a mesh either as its convex hull or triangle by triangle. The hull is kept as
 * outward planes in mesh space, built on first demand and reused until setMesh replaces the mesh;
 * the triangle path reads the mesh directly. Both paths intersect in local space and return the
 * hit in world space, but only the triangle path fills in the texture coordinate and triangle
 * index.
 */
#include "physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "core/Transform.h"
#include "physics/RayMath.h"

namespace platform {

void MeshCollider::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    hullBuilt_ = false;
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    // hullBuilt_ stays as it is, since the hull depends on the vertices and not on this flag.
    if (convex_ == convex) return;
    convex_ = convex;
    shapeChanged();
}

const std::vector<glm::vec4>& MeshCollider::hullPlanes() const {
    if (hullBuilt_) return hullPlanes_;
    // Set before the early return so that an empty result is cached too.
    hullBuilt_ = true;
    hullPlanes_.clear();
    // Fewer than four points enclose no volume.
    if (!mesh_ || mesh_->vertices().size() < 4) return hullPlanes_;
    const auto& verts = mesh_->vertices();
    btConvexHullComputer hull;
    // The stride lets Bullet read positions straight out of the vertex array; the two zeros leave
    // the hull unshrunk.
    hull.compute(&verts[0].position.x, sizeof(MeshVertex), static_cast<int>(verts.size()), 0.0f, 0.0f);
    glm::vec3 middle(0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i) middle += glm::vec3(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    middle /= static_cast<float>(std::max(1, hull.vertices.size()));
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Newell's normal of the face polygon, turned away from the hull's middle.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        glm::vec3 normal(0.0f), centre(0.0f);
        int corners = 0;
        do {
            const btVector3& a = hull.vertices[e->getSourceVertex()];
            const btVector3& b = hull.vertices[e->getTargetVertex()];
            normal += glm::vec3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()), (a.x() - b.x()) * (a.y() + b.y()));
            centre += glm::vec3(a.x(), a.y(), a.z());
            ++corners;
            e = e->getNextEdgeOfFace();
        } while (e != first);
        // A face without area has no direction to normalize.
        if (glm::length(normal) < 1e-12f) continue;
        normal = glm::normalize(normal);
        centre /= static_cast<float>(corners);
        // For a cube from 0 to 1 the top face has centre (0.5, 1, 0.5) and the middle is (0.5,
        // 0.5, 0.5), so an upward normal gives 0.5 and stays; the stored plane is (0, 1, 0, 1).
        if (glm::dot(normal, centre - middle) < 0.0f) normal = -normal;
        hullPlanes_.emplace_back(normal, glm::dot(normal, centre));
    }
    return hullPlanes_;
}

bool MeshCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!mesh_) return false;
    return convex_ ? raycastHull(ray, maxDistance, hit) : raycastTriangles(ray, maxDistance, hit);
}

bool MeshCollider::raycastHull(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const std::vector<glm::vec4>& planes = hullPlanes();
    const Ray local = RayMath::toLocal(transform(), ray);
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RayMath::convex(local, planes.data(), static_cast<int>(planes.size()), maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = RayMath::normalToWorld(transform(), n);
    return true;
}

bool MeshCollider::raycastTriangles(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Ray local = RayMath::toLocal(transform(), ray);
    const auto& verts = mesh_->vertices();
    const auto& idx = mesh_->indices();
    float best = maxDistance;
    int bestTriangle = -1;
    float bestU = 0.0f, bestV = 0.0f;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        float t = 0.0f, u = 0.0f, v = 0.0f;
        const glm::vec3& a = verts[idx[i]].position;
        const glm::vec3& b = verts[idx[i + 1]].position;
        const glm::vec3& c = verts[idx[i + 2]].position;
        // The first reported hit is taken even at exactly maxDistance; after that only a nearer
        // one wins, so ties keep the earlier triangle.
        if (RayMath::triangle(local, a, b, c, best, t, u, v) && (bestTriangle < 0 || t < best)) {
            best = t;
            bestTriangle = static_cast<int>(i / 3);
            bestU = u;
            bestV = v;
        }
    }
    if (bestTriangle < 0) return false;
    const std::size_t i = static_cast<std::size_t>(bestTriangle) * 3;
    const MeshVertex& a = verts[idx[i]];
    const MeshVertex& b = verts[idx[i + 1]];
    const MeshVertex& c = verts[idx[i + 2]];
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    // The order a, b, c decides which way the normal points.
    hit.normal = RayMath::normalToWorld(transform(), glm::cross(b.position - a.position, c.position - a.position));
    // u weighs b and v weighs c: 0.25 and 0.5 leave 0.25 for a.
    hit.textureCoord = a.uv * (1.0f - bestU - bestV) + b.uv * bestU + c.uv * bestV;
    hit.triangleIndex = bestTriangle;
    return true;
}

} // namespace platform
