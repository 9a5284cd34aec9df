#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// The engine's space: y up, z forward, x right (left-handed). Euler angles are in degrees and are
// applied z first, then x, then y, so a rotation is Ry * Rx * Rz. A positive x turns the forward
// axis down, a positive y turns it right, a positive z turns the right axis up.
class Rotation {
public:
    static glm::quat euler(const glm::vec3& degrees);
    // Euler angles of a rotation, each in [0, 360).
    static glm::vec3 eulerAngles(const glm::quat& rotation);
    // The rotation whose forward axis points along `forward` with its up axis as close to `up` as possible.
    static glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    static glm::quat angleAxis(float degrees, const glm::vec3& axis);

    static constexpr glm::vec3 forward{0, 0, 1};
    static constexpr glm::vec3 up{0, 1, 0};
    static constexpr glm::vec3 right{1, 0, 0};
};

} // namespace platform
