#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/Ray.h"
#include "render/Rect.h"

namespace platform {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Looks along its object's forward axis (+z). Enabled cameras draw in increasing `depth`, each
// into its viewport (a fraction of the screen). Screen points are pixels from the bottom-left,
// their z the distance in front of the camera.
class Camera : public Component {
public:
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::uint32_t cullingMask = 0xffffffffu; // layers drawn
    Rect viewport{0, 0, 1, 1};
    bool isMain = false;             // the camera Camera::main() returns
    // Drawn from this far off its transform, along its own axes (a shake); the transform, and so
    // whatever places the camera, never sees it.
    glm::vec3 viewOffset{0.0f};

    Rect pixelRect() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // The camera's mapping from world to screen points as it stands now, worked out once for
    // many points (worldToScreenPoint works it out on every call).
    struct ScreenProjection {
        glm::mat4 view;
        glm::mat4 projection;
        Rect pixels;
        glm::vec3 viewport(const glm::vec3& world) const;
        glm::vec3 screen(const glm::vec3& world) const;
    };
    ScreenProjection screenProjection() const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewportPoint) const;
    Ray screenPointToRay(const glm::vec3& screen) const;
    bool drawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }

    // The enabled camera marked main, else the first enabled camera; null when there is none.
    static Camera* main();
    // Enabled cameras sorted by depth (stable).
    static std::vector<Camera*> allCameras();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace platform
