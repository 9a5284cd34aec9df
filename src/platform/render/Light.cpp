/*
 * Registers enabled lights and takes the direction from the object's transform.
 */
#include "render/Light.h"

#include "core/Transform.h"
#include "render/Registry.h"

namespace platform {

glm::vec3 Light::direction() const { return transform().forward(); }

// Returns null while no light is registered, so callers must check.
Light* Light::main() {
    const auto& all = Registry<Light>::all();
    return all.empty() ? nullptr : all.front();
}

void Light::onEnable() { Registry<Light>::add(this); }
void Light::onDisable() { Registry<Light>::remove(this); }

} // namespace platform
