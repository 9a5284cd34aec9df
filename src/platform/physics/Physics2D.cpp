/*
 * Casts a planar ray by placing it at z = 0, running the current world's 3D ray cast and
 * flattening the hit back to x and y.
 */
#include "physics/Physics2D.h"

#include <cmath>

#include "physics/PhysicsWorld.h"

namespace platform {

RaycastHit2D Physics2D::raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D result;
    PhysicsWorld* world = PhysicsWorld::current();
    if (world == nullptr || glm::length(direction) < 1e-12f) return result;
    const glm::vec2 dir = glm::normalize(direction);
    RaycastHit hit;
    if (!world->raycast({glm::vec3(origin, 0.0f), glm::vec3(dir, 0.0f)}, distance, hit, layerMask)) return result;
    result.point = glm::vec2(hit.point);
    const glm::vec2 n(hit.normal);
    // A face turned towards z leaves almost nothing in x and y, and normalizing that would divide
    // by about zero.
    result.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : n;
    result.distance = hit.distance;
    // An infinite cast has no length to take a share of, so it reports 0; a hit at 2 on a cast of
    // 8 gives 0.25.
    result.fraction = std::isfinite(distance) && distance > 0.0f ? hit.distance / distance : 0.0f;
    result.collider = hit.collider;
    return result;
}

} // namespace platform
