#include "platform/render/SpriteRenderer.h"

#include "platform/render/Registry.h"

namespace platform {

void SpriteRenderer::onEnable() { Registry<SpriteRenderer>::add(this); }
void SpriteRenderer::onDisable() { Registry<SpriteRenderer>::remove(this); }

} // namespace platform
