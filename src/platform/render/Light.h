#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"

namespace platform {

// The sun: a directional light shining along its object's forward axis, with the scene's ambient
// light and a soft shadow on whatever receives it. The first enabled light is the one used.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.8f;
    glm::vec3 ambient{0.40f, 0.42f, 0.48f};
    bool shadows = true;
    float shadowStrength = 0.55f;

    glm::vec3 direction() const; // unit vector the light travels along
    static Light* main();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace platform
