#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SpriteRenderer;
}

// One picture of the gallery: a finished level's figure inside the frame the player chose.
class GalleryFrame : public platform::Component {
public:
    // The level has been finished; the step buttons lead only to such pictures.
    bool isFrameUnlocked = false;

    // Scene data: draws the frame around the picture.
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    // Scene data: what the picture shows, named under it ("" names nothing).
    std::string pictureName;

    // `value` is the chosen frame number; 0 (or a number without a sprite) shows no frame.
    void setGalleryFrame(bool lockToggle, int value);
};
