/*
 * Maps points between world, viewport and screen space, and keeps the set of enabled cameras.
 * Nothing is cached: each call works from the transform, the public fields and the current screen
 * size, so a changed field counts from the next call on. The way out (viewMatrix) and the way back
 * (viewportToWorldPoint) both build on poseMatrix, which keeps them inverses even while viewOffset
 * is set. The enable and disable hooks fill the registry that main and allCameras read.
 */
#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Transform.h"
#include "render/Registry.h"
#include "render/Screen.h"

namespace platform {
namespace {
// The offset is applied first, so it runs along the camera's own axes. The transform's scale is
// left out, so a scaled object does not distort the view.
glm::mat4 poseMatrix(const Transform& t, glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::translate(glm::mat4(1.0f), offset);
}
} // namespace

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A screen or viewport without height gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::viewMatrix() const { return glm::inverse(poseMatrix(transform(), viewOffset)); }

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Camera::ScreenProjection Camera::screenProjection() const { return {viewMatrix(), projectionMatrix(), pixelRect()}; }

glm::vec3 Camera::ScreenProjection::viewport(const glm::vec3& world) const {
    glm::vec4 v = view * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection * v;
    // A point in the camera's own plane has w near 0 and lands at the viewport's centre, (0.5,
    // 0.5). The z returned is the view-space distance, negative behind the camera, not a
    // depth-buffer value.
    glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {ndc * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::ScreenProjection::screen(const glm::vec3& world) const {
    glm::vec3 v = viewport(world);
    return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    return ScreenProjection{viewMatrix(), projectionMatrix(), {}}.viewport(world);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const { return screenProjection().screen(world); }

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& vp) const {
    const glm::vec2 ndc = glm::vec2(vp) * 2.0f - 1.0f;
    glm::vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, vp.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Half the view's height at distance z is z * tan(fov / 2): with 60 degrees and z = 10,
        // viewport y = 1 lies 5.77 units above the axis.
        view = {ndc.x * t * aspect() * vp.z, ndc.y * t * vp.z, vp.z};
    }
    return glm::vec3(poseMatrix(transform(), viewOffset) * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    Rect r = pixelRect();
    glm::vec2 vp((screen.x - r.x) / r.width, (screen.y - r.y) / r.height);
    return viewportToWorldPoint({vp, screen.z});
}

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
    Ray ray;
    ray.origin = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Column 3 of the pose is the eye, viewOffset included; orthographic rays are all parallel.
    // The z passed in is ignored.
    ray.direction = orthographic ? transform().forward()
                                 : glm::normalize(ray.origin - glm::vec3(poseMatrix(transform(), viewOffset)[3]));
    return ray;
}

Camera* Camera::main() {
    const auto& all = Registry<Camera>::all();
    for (Camera* c : all)
        if (c->isMain) return c;
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Registry<Camera>::all();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::onEnable() { Registry<Camera>::add(this); }
void Camera::onDisable() { Registry<Camera>::remove(this); }

} // namespace platform
