/*
 * Stores pieces as local matrices and is registered only while enabled.
 */
#include "render/MeshInstances.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/Registry.h"

namespace platform {

void MeshInstances::add(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    // Scaling applies first, so size does not stretch the centre's offset from the object.
    pieces_.push_back({glm::scale(glm::translate(glm::mat4(1.0f), center), size), color});
}

void MeshInstances::onEnable() { Registry<MeshInstances>::add(this); }
void MeshInstances::onDisable() { Registry<MeshInstances>::remove(this); }

} // namespace platform
