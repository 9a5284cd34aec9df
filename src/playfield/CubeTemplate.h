#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class GameObject;
class Gradient;
} // namespace platform

// A cube with its health written on top: a static collider on the object, the visual mesh as
// the child "Mesh" (which the hits scale) and a flat world-space label "Health" above it.
class CubeTemplate {
public:
    // Under `parent` at `localPosition` (its bottom face on that point), `size` on every side,
    // tinted along `gradient` (null: from a darker `color` when broken to `color` when whole).
    static platform::GameObject& build(platform::GameObject& parent, const std::string& name, glm::vec3 localPosition,
                                       float size, glm::vec3 color,
                                       std::shared_ptr<const platform::Gradient> gradient = nullptr);
};
