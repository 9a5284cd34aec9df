/*
 * Swaps the frame's picture if a sprite renderer is wired, and parks the frame by changing only
 * its height before deactivating it.
 */
#include "gallery/Frame.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

void Frame::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sr) sr->setSprite(std::move(sprite));
}

void Frame::resetFrame() {
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, hiddenHeight, p.z});
    gameObject().setActive(false);
}
