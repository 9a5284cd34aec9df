/*
 * Stores whether a picture is unlocked and draws its chosen frame, clearing the sprite for values
 * below 1.
 */
#include "gallery/GalleryFrame.h"

#include "levels/FrameSprites.h"
#include "platform/render/SpriteRenderer.h"

void GalleryFrame::setGalleryFrame(bool lockToggle, int value) {
    isFrameUnlocked = lockToggle;
    if (spriteRenderer) spriteRenderer->setSprite(value >= 1 ? FrameSprites::at(FrameSprites::all(), value) : nullptr);
}
