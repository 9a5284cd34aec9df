#pragma once
#include <glm/glm.hpp>

#include "render/Ray.h"

namespace platform {

class Transform;

// The exact ray tests behind the colliders' ray casts. A hit needs the ray to enter the shape
// from outside at a distance in [0, maxDistance]; `t` is that distance along a ray whose
// direction has unit length in world space, also when the test runs in an object's own space.
class RayMath {
public:
    // The ray in `transform`'s own space (scale included); its direction is not unit length.
    static Ray toLocal(const Transform& transform, const Ray& world);
    // A normal given in `transform`'s own space, in world space.
    static glm::vec3 normalToWorld(const Transform& transform, const glm::vec3& localNormal);

    static bool sphere(const Ray& ray, const glm::vec3& center, float radius, float maxDistance, float& t, glm::vec3& normal);
    static bool box(const Ray& ray, const glm::vec3& min, const glm::vec3& max, float maxDistance, float& t, glm::vec3& normal);
    // An upright cylinder (along y) centred on the origin.
    static bool cylinder(const Ray& ray, float radius, float halfHeight, float maxDistance, float& t, glm::vec3& normal);
    // A triangle seen from its front (corners counter-clockwise about its normal (b−a)×(c−a));
    // `u`, `v` weigh corners b and c.
    static bool triangle(const Ray& ray, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float maxDistance,
                         float& t, float& u, float& v);
    // A convex polyhedron given by its outward face planes (xyz normal, w offset).
    static bool convex(const Ray& ray, const glm::vec4* planes, int count, float maxDistance, float& t, glm::vec3& normal);
};

} // namespace platform
