/*
 * Finds where a ray enters a sphere, box, cylinder, triangle or convex hull, and the surface
 * normal there. Shapes in an object's own space are tested with a ray from toLocal, and
 * normalToWorld carries the resulting normal back. The sphere test relies on a unit direction,
 * while the others accept any length. Outputs count only when a test returns true, because some
 * are written before the last check.
 */
#include "physics/RayMath.h"

#include <cmath>
#include <limits>

#include "core/Transform.h"

namespace platform {

Ray RayMath::toLocal(const Transform& transform, const Ray& world) {
    const glm::mat4 m = transform.worldToLocalMatrix();
    // The direction keeps its scaled length so that distances stay in world units. Under a scale
    // of 2, a unit direction becomes 0.5 long and a point 4 units away lies 2 away, and 2 / 0.5 is
    // 4 again.
    return {glm::vec3(m * glm::vec4(world.origin, 1.0f)), glm::mat3(m) * world.direction};
}

glm::vec3 RayMath::normalToWorld(const Transform& transform, const glm::vec3& localNormal) {
    // The transposed inverse keeps a normal perpendicular to its surface under uneven scale, where
    // the plain local-to-world matrix would tilt it.
    return glm::normalize(glm::transpose(glm::mat3(transform.worldToLocalMatrix())) * localNormal);
}

bool RayMath::sphere(const Ray& ray, const glm::vec3& center, float radius, float maxDistance, float& t, glm::vec3& normal) {
    const glm::vec3 oc = ray.origin - center;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0f) return false; // starts inside
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. From 5 units in front of the centre of a unit sphere, b
    // = -5, c = 24 and disc = 1, so t = 4. A sphere behind the ray gives a negative t.
    t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    normal = glm::normalize(ray.origin + ray.direction * t - center);
    return true;
}

// Treats the box as three slabs: the ray is inside from the latest entry to the earliest exit, and
// misses once these cross.
bool RayMath::box(const Ray& ray, const glm::vec3& min, const glm::vec3& max, float maxDistance, float& t, glm::vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to this slab never crosses its faces, so it must already lie between
        // them, and the division below is avoided.
        if (std::abs(d) < 1e-20f) {
            if (o < min[i] || o > max[i]) return false;
            continue;
        }
        float t1 = (min[i] - o) / d, t2 = (max[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            // Moving towards positive values, the ray enters by the min face, whose outward normal
            // is negative.
            side = d > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0.0f || enter > maxDistance) return false;
    t = enter;
    normal = glm::vec3(0.0f);
    normal[axis] = side;
    return true;
}

bool RayMath::cylinder(const Ray& ray, float radius, float halfHeight, float maxDistance, float& t, glm::vec3& normal) {
    const glm::vec3 o = ray.origin, d = ray.direction;
    const float r2 = radius * radius;
    if (o.x * o.x + o.z * o.z < r2 && std::abs(o.y) < halfHeight) return false; // starts inside
    bool found = false;
    // t doubles as the nearest hit so far, so the cap test below can only replace a side hit that
    // is no nearer.
    t = maxDistance;
    const float a = d.x * d.x + d.z * d.z;
    if (a > 1e-20f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r2;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // Only the first crossing of the endless tube can be an entry. If it lies above or
            // below the cylinder, the ray may still come in through a cap.
            const float s = (-b - std::sqrt(disc)) / a;
            const float y = o.y + d.y * s;
            if (s >= 0.0f && s <= t && std::abs(y) <= halfHeight) {
                t = s;
                normal = glm::normalize(glm::vec3(o.x + d.x * s, 0.0f, o.z + d.z * s));
                found = true;
            }
        }
    }
    if (std::abs(d.y) > 1e-20f) {
        const float capY = d.y < 0.0f ? halfHeight : -halfHeight; // the cap the ray can enter by
        const float s = (capY - o.y) / d.y;
        const glm::vec3 p = o + d * s;
        if (s >= 0.0f && s <= t && p.x * p.x + p.z * p.z <= r2) {
            t = s;
            normal = glm::vec3(0.0f, capY > 0.0f ? 1.0f : -1.0f, 0.0f);
            found = true;
        }
    }
    return found;
}

bool RayMath::triangle(const Ray& ray, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float maxDistance,
                       float& t, float& u, float& v) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p); // positive when the ray meets the front face
    // Drops back faces, rays parallel to the triangle and triangles without area, and keeps the
    // division below away from zero.
    if (det <= 1e-20f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = ray.origin - a;
    u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    v = glm::dot(ray.direction, q) * inv;
    // Corner a weighs 1 - u - v, so the point is inside only while none of the three weights is
    // negative.
    if (v < 0.0f || u + v > 1.0f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.0f && t <= maxDistance;
}

bool RayMath::convex(const Ray& ray, const glm::vec4* planes, int count, float maxDistance, float& t, glm::vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entering = -1;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 n(planes[i]);
        // For a face at x = 1 and an origin at x = 3, gap is -2; with direction -x, along is -1,
        // so the ray crosses the face at s = 2.
        const float gap = planes[i].w - glm::dot(n, ray.origin); // negative: outside this face
        const float along = glm::dot(n, ray.direction);
        if (std::abs(along) < 1e-20f) {
            if (gap < 0.0f) return false;
            continue;
        }
        const float s = gap / along;
        // Heading against the outward normal means entering through this face, otherwise leaving;
        // the last face entered is the one that is hit.
        if (along < 0.0f) {
            if (s > enter) {
                enter = s;
                entering = i;
            }
        } else {
            exit = std::min(exit, s);
        }
        if (enter > exit) return false;
    }
    if (entering < 0 || enter < 0.0f || enter > maxDistance) return false;
    t = enter;
    // Copied as stored, so it is in the planes' space and has whatever length the plane's normal
    // has.
    normal = glm::vec3(planes[entering]);
    return true;
}

} // namespace platform
