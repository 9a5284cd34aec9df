#include "math/Rotation.h"

#include <cmath>

namespace platform {
namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can leave a value a hair under 360 that prints as 360; fold it to 0.
    return d >= 359.9999f ? 0.0f : d;
}
} // namespace

glm::quat Rotation::angleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Rotation::euler(const glm::vec3& d) {
    return angleAxis(d.y, up) * angleAxis(d.x, right) * angleAxis(d.z, forward);
}

glm::vec3 Rotation::eulerAngles(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // glm is column-major: m[col][row]
    float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put the whole turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat Rotation::lookRotation(const glm::vec3& fwd, const glm::vec3& upHint) {
    float len = glm::length(fwd);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = fwd / len;
    glm::vec3 r = glm::cross(upHint, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? up : right, f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace platform
