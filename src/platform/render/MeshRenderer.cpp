/*
 * Resolves the drawn colour and keeps the renderer registered while enabled.
 */
#include "render/MeshRenderer.h"

#include "render/Registry.h"

namespace platform {

// Read on each call, so changes to a shared material's colour show at once.
glm::vec4 MeshRenderer::color() const {
    if (colorOverride_) return *colorOverride_;
    return material_ ? material_->color : glm::vec4(1.0f);
}

void MeshRenderer::onEnable() { Registry<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { Registry<MeshRenderer>::remove(this); }

} // namespace platform
