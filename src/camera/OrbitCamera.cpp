/*
 * Holds heading and tilt as two separate rotations, seeded from the camera's own rotation on
 * awake. Move adds to them and at once pulls each back within its limit, while lateUpdate combines
 * them and eases the camera towards the result. Without a target, Move still turns them but
 * nothing limits them, and the camera stays where it is.
 */
#include "camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"

using namespace platform;

namespace {
// Degrees between two rotations; 0 for rotations closer than the float noise.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle; anything under about 0.16 degrees counts as
    // none.
    return dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

// Turns `rotation` back towards `home` until it is at most `limit` degrees away.
glm::quat limited(const glm::quat& rotation, const glm::quat& home, float limit) {
    const float angle = angleBetween(home, rotation);
    if (angle - limit <= 0.0f) return rotation;
    // At 60 degrees from home with a limit of 45, this goes 15/60 of the way back, leaving 45.
    return glm::slerp(rotation, home, (angle - limit) / angle);
}
} // namespace

float OrbitCamera::Yaw() const { return Rotation::eulerAngles(_yaw).y; }
float OrbitCamera::Pitch() const { return Rotation::eulerAngles(_pitch).x; }
void OrbitCamera::setYaw(float degrees) { _yaw = Rotation::angleAxis(degrees, Rotation::up); }
void OrbitCamera::setPitch(float degrees) { _pitch = Rotation::angleAxis(degrees, Rotation::right); }

void OrbitCamera::awake() {
    const glm::vec3 own = Rotation::eulerAngles(transform().rotation());
    setPitch(own.x);
    setYaw(own.y);
}

void OrbitCamera::Move(float yawDelta, float pitchDelta) {
    _yaw = _yaw * Rotation::angleAxis(yawDelta, Rotation::up);
    _pitch = _pitch * Rotation::angleAxis(pitchDelta, Rotation::right);
    ApplyConstraints();
}

void OrbitCamera::ApplyConstraints() {
    FocusPoint* target = _target.get();
    if (target == nullptr) return;
    const glm::vec3 home = Rotation::eulerAngles(target->transform().rotation());
    _yaw = limited(_yaw, Rotation::angleAxis(home.y, Rotation::up), target->YawLimit());
    _pitch = limited(_pitch, Rotation::angleAxis(home.x, Rotation::right), target->PitchLimit());
}

void OrbitCamera::lateUpdate() {
    FocusPoint* target = _target.get();
    if (target == nullptr) return;
    // Tilting first and then turning about the vertical keeps the horizon level.
    _targetRotation = _yaw * _pitch;
    // A damping of 2 and a frame of 0.02 s cover 4% of the way; the clamp stops a long frame from
    // overshooting.
    const float t = std::clamp(Time::smoothDeltaTime() * _damping, 0.0f, 1.0f);
    // Normalised linear interpolation along the shorter way round.
    const glm::quat from = transform().rotation();
    const glm::quat to = glm::dot(from, _targetRotation) < 0.0f ? -_targetRotation : _targetRotation;
    const glm::quat rotation = glm::normalize(from * (1.0f - t) + to * t);
    // The position follows from the eased rotation, not the final aim, so the target stays centred
    // during a turn.
    transform().setPositionAndRotation(target->transform().position() + rotation * glm::vec3(0, 0, -_distance), rotation);
}
