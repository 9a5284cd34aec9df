#pragma once
#include <string>

namespace platform {
class Camera;
class Scene;
} // namespace platform

// The camera and the sun of a screen: a camera high above the play field looking down at it,
// tilted a little so that the figure's layers read as depth.
class SceneCamera {
public:
    static platform::Camera& build(platform::Scene& scene, const std::string& name);
};
